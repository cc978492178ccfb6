// A test that runs the game inside itself catches the end as record::Exit.

#include "record.h"

[[noreturn]] void record::leave()
{
    throw Exit{};
}
