# Run by cpack once the zip is made: it takes out of it what still depends
# on the builder, then writes its sum to SHA256SUMS beside it.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    # Owners and extra time fields, as strip-nondeterminism sets them.
    execute_process(COMMAND strip-nondeterminism --type zip --timestamp "${epoch}" "${package}"
        OUTPUT_QUIET RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cpack: could not normalise ${package}: ${failed}")
    endif()
endforeach()

# cpack copies the packages to CPACK_PACKAGE_DIRECTORY after this.
if(NOT CPACK_PACKAGE_DIRECTORY)
    message(FATAL_ERROR "cpack-post.cmake is run by cpack, which sets CPACK_PACKAGE_DIRECTORY")
endif()
set(sums)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SHA256 "${package}" sum)
    get_filename_component(name "${package}" NAME)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
