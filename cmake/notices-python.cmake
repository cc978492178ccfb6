# The notices are written by cmake/notices.py, with Debian's python3 and
# its deb822 parser (python3-debian), which read the packages' copyright
# files as Debian itself does.
find_program(NOTICES_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(NOTICES_PYTHON3 NAMES python3)
if(NOTICES_PYTHON3)
    execute_process(COMMAND ${NOTICES_PYTHON3} -c "import debian.deb822, debian.copyright"
        RESULT_VARIABLE notices_python_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT NOTICES_PYTHON3 OR notices_python_missing)
    message(FATAL_ERROR "the third-party notices need Python 3 with python3-debian: install python3-debian")
endif()
set(NOTICES_COMMAND ${NOTICES_PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/notices.py)
