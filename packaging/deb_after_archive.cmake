# Run by CPack once the package is made: the ar archive's member headers (modes, owners,
# times), which CPack writes with the packager's umask, made plain; then SHA256SUMS beside
# the package.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND strip-nondeterminism --type ar --normalizers +ar
                            --timestamp ${CPACK_PAROSKOP_SOURCE_DATE} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
    file(SHA256 ${package} digest)
    get_filename_component(name ${package} NAME)
    # CPack copies the package from here into its folder once this has run.
    file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${digest}  ${name}\n")
endforeach()
