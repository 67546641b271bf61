# Run by CPack between installing the package's files and archiving them: every folder
# readable to all, which the packager's umask may have kept it from, and every member at
# the source's time, not the packager's.
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
        file(CHMOD ${entry} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_PAROSKOP_SOURCE_DATE})
