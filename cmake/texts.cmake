# write_texts(PYTHON FORMAT OUT) writes the game's texts (game/texts.h)
# to OUT, as cmake/texts.py writes them in FORMAT (--cmake or --module),
# at this configure and at each one that follows a change to either file.
function(write_texts python format out)
    set(header ${PROJECT_SOURCE_DIR}/game/texts.h)
    set(script ${PROJECT_SOURCE_DIR}/cmake/texts.py)
    execute_process(COMMAND ${python} ${script} ${format} ${header} ${out} COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header} ${script})
endfunction()
