# Fills the served folder from a finished build (cmake -P, with BUILD, SOURCE, ICON, LICENSE, NOTICES, DIST).
file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST})
file(SIZE ${BUILD}/paroskop.wasm wasm_bytes)
set(WASM_BYTES ${wasm_bytes})
configure_file(${SOURCE}/index.html ${DIST}/index.html @ONLY)
file(COPY ${SOURCE}/loader.js ${BUILD}/paroskop.js ${BUILD}/paroskop.wasm DESTINATION ${DIST})
file(COPY_FILE ${ICON} ${DIST}/paroskop.png)
file(COPY_FILE ${LICENSE} ${DIST}/LICENSE.txt)
file(COPY_FILE ${NOTICES} ${DIST}/NOTICES.txt)
# Compressed copies of the large files for servers that send them where the browser takes
# them: brotli's where it does, gzip's for the rest.
foreach(large paroskop.js paroskop.wasm)
    execute_process(COMMAND gzip -9 -n -k ${DIST}/${large} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -k ${DIST}/${large} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
