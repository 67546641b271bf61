# Fills the served folder from a finished build (cmake -P, with BUILD, SOURCE, ICON, LICENSE, NOTICES,
# DRAWING (the page's own drawing of the questionnaire), DIST; ICON_DRAWN, SCREENSHOT and
# PAGE_URL for the home screen and a link's preview).
file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST})
file(SIZE ${BUILD}/paroskop.wasm wasm_bytes)
set(WASM_BYTES ${wasm_bytes})
# The home screen's icons, the manifest, and a link's preview: its tags that need the page's
# absolute address only when the page is built for its host (PAGE_URL).
execute_process(COMMAND python3 ${SOURCE}/pictures.py ${ICON_DRAWN} ${SCREENSHOT} ${DIST}
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${DIST})
set(PREVIEW_CARD summary)
if(PAGE_URL)
    if(NOT PAGE_URL MATCHES "^https?://[^\"<>& ]+/$")
        message(FATAL_ERROR "PAROSKOP_PAGE_URL: the page's folder as served, https://host/folder/")
    endif()
    set(PREVIEW_CARD summary_large_image)
    set(ADDRESSED_TAGS "<meta property=\"og:url\" content=\"${PAGE_URL}\">
<meta property=\"og:image\" content=\"${PAGE_URL}preview.png\">
<meta property=\"og:image:width\" content=\"1200\">
<meta property=\"og:image:height\" content=\"630\">
<meta property=\"og:image:alt\" content=\"Анкета Пароскопа: два имени и черты его и её\">")
endif()
file(READ ${DRAWING}/head.html QUESTIONNAIRE_STYLE)
file(READ ${DRAWING}/body.html QUESTIONNAIRE)
set(BUILD_ID @BUILD_ID@)  # written in below, once the files it is taken from are laid out
configure_file(${SOURCE}/index.html ${DIST}/index.html @ONLY)
file(COPY ${SOURCE}/loader.js ${BUILD}/paroskop.js ${BUILD}/paroskop.wasm DESTINATION ${DIST})
file(COPY_FILE ${ICON} ${DIST}/paroskop.png)
file(COPY_FILE ${LICENSE} ${DIST}/LICENSE.txt)
file(COPY_FILE ${NOTICES} ${DIST}/NOTICES.txt)
# Compressed copies of the large files for servers that send them where the browser takes
# them: brotli's where it does, gzip's for the rest. The licence texts are the service
# worker's only new bytes on a first visit. The page (below, once whole) and its loader are
# among them too, for a first visit's every byte counts: the page holds the drawing of the
# questionnaire, its faces and its pictures.
function(compress name)
    execute_process(COMMAND gzip -9 -n -k -f ${DIST}/${name} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -k -f ${DIST}/${name} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
foreach(large loader.js paroskop.js paroskop.wasm LICENSE.txt NOTICES.txt)
    compress(${large})
endforeach()

# The build's id, taken from every file its service worker keeps, the page before its id is
# in; then the id written into the page, and the files with their digests into the worker.
set(kept index.html loader.js paroskop.js paroskop.wasm paroskop.png manifest.webmanifest
    LICENSE.txt NOTICES.txt)
macro(kept_files)
    set(KEPT_FILES "")
    foreach(name ${kept})
        file(SHA256 ${DIST}/${name} digest)
        string(APPEND KEPT_FILES "  '${name}': '${digest}',\n")
    endforeach()
endmacro()
kept_files()
string(SHA256 BUILD_ID "${KEPT_FILES}")
string(SUBSTRING ${BUILD_ID} 0 16 BUILD_ID)
file(READ ${DIST}/index.html page)
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${DIST}/index.html "${page}")
compress(index.html)
kept_files()
configure_file(${SOURCE}/service-worker.js ${DIST}/service-worker.js @ONLY)

# What a copy of the folder is checked against, every file of it by name; not a file the page
# or its worker asks for.
file(GLOB served RELATIVE ${DIST} ${DIST}/*)
list(SORT served)
set(sums "")
foreach(name ${served})
    file(SHA256 ${DIST}/${name} digest)
    string(APPEND sums "${digest}  ${name}\n")
endforeach()
file(WRITE ${DIST}/SHA256SUMS "${sums}")
