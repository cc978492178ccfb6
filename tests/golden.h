#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

// The bytes of a file, whole.
inline std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the real program writes for the golden transcript NAME: its texts,
// with each clear as the bytes given (none where output is not a terminal)
// and without the marks of pauses and of the end.
inline std::string expectedOutput(const std::string &name, const std::string &clear = "")
{
    const std::string marked = slurp(std::string(GOLDEN) + "/" + name + ".out");
    const std::string cleared = std::regex_replace(marked, std::regex(R"(\{cls\})"), clear);
    return std::regex_replace(cleared, std::regex(R"(\{(sleep [0-9]+|exit)\})"), "");
}
