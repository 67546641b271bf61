# The notices of a build that holds Qt and the fonts: ours (the intro, configured with the Qt
# version), then the licence texts of Qt, of the code Qt bundles, of the fonts, and any more
# named as pairs of a title and a file after the intro.
function(paroskop_write_notices intro notices)
    file(READ ${QT6_INSTALL_PREFIX}/licenses/debian-version PAROSKOP_QT_VERSION)
    string(STRIP "${PAROSKOP_QT_VERSION}" PAROSKOP_QT_VERSION)
    configure_file(${intro} ${notices}.intro @ONLY)
    file(READ ${notices}.intro text)
    file(WRITE ${notices} "${text}")
    set(parts "Qt: GNU Lesser General Public License, version 3" /usr/share/common-licenses/LGPL-3)
    file(GLOB bundled LIST_DIRECTORIES true ${QT6_INSTALL_PREFIX}/licenses/*)
    foreach(dir IN LISTS bundled)
        if(IS_DIRECTORY ${dir})
            get_filename_component(name ${dir} NAME)
            file(GLOB files ${dir}/*)
            foreach(file IN LISTS files)
                list(APPEND parts "Bundled by Qt: ${name}" ${file})
            endforeach()
        endif()
    endforeach()
    list(APPEND parts
        "Andika (Paroskop Casual): SIL Open Font License 1.1"
        /usr/share/doc/fonts-sil-andika/copyright
        "Liberation Sans: SIL Open Font License 1.1" /usr/share/doc/fonts-liberation/copyright
        "Liberation Sans Narrow (Paroskop Narrow): GNU GPL version 2 with the font exception"
        /usr/share/doc/fonts-liberation-sans-narrow/copyright
        ${ARGN})
    while(parts)
        list(POP_FRONT parts title file)
        file(READ ${file} licence)
        file(APPEND ${notices} "\n\n==== ${title}\n\n${licence}")
    endwhile()
endfunction()
