# JavaScript packages, pinned by web/package-lock.json, installed in a
# directory of the build tree when something depends on
# DIR/node_modules/.package-lock.json; ARGN goes to `npm ci`.
include_guard(GLOBAL)
find_program(NPM npm REQUIRED)
function(npm_install dir)
    configure_file(${PROJECT_SOURCE_DIR}/web/package.json ${dir}/package.json COPYONLY)
    configure_file(${PROJECT_SOURCE_DIR}/web/package-lock.json ${dir}/package-lock.json COPYONLY)
    add_custom_command(OUTPUT ${dir}/node_modules/.package-lock.json
        COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error ${ARGN}
        DEPENDS ${dir}/package-lock.json
        WORKING_DIRECTORY ${dir}
        COMMENT "Installing JavaScript packages in ${dir}")
endfunction()
