# Run by cpack once the packages are made: it takes out of them what still
# depends on the builder, then writes their sums to SHA256SUMS beside them.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        # The ar members' modes follow the umask, and CPack has no setting for
        # them: make them 0644, as under umask 022. perl comes with dpkg-dev.
        execute_process(COMMAND perl -e [=[
            open(my $f, '+<:raw', $ARGV[0]) or die "$ARGV[0]: $!\n";
            my ($magic, $header);
            read($f, $magic, 8) == 8 && $magic eq "!<arch>\n" or die "$ARGV[0]: not an ar archive\n";
            while (read($f, $header, 60) == 60) {
                my $at = tell($f) - 60;
                my $size = substr($header, 48, 10) + 0;
                seek($f, $at + 40, 0);
                print $f sprintf('%-8o', 0100644);
                seek($f, $at + 60 + $size + $size % 2, 0);
            }
            close($f) or die "$ARGV[0]: $!\n";
            ]=] "${package}"
            RESULT_VARIABLE failed)
    elseif(package MATCHES "\\.zip$")
        # Owners and extra time fields, as strip-nondeterminism sets them.
        execute_process(COMMAND strip-nondeterminism --type zip --timestamp "${epoch}" "${package}"
            OUTPUT_QUIET RESULT_VARIABLE failed)
    endif()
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
