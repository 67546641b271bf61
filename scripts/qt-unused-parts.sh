# shellcheck shell=bash
# The parts of Qt that the program reaches on no platform, by module, switched off alike in
# the Windows Qt (scripts/qt-windows.sh) and the web's (scripts/build-web.sh), which source
# this.
# shellcheck disable=SC2034
unused_core=(
    -no-feature-mimetype -no-feature-sharedmemory -no-feature-systemsemaphore
    -no-feature-filesystemwatcher -no-feature-timezone
    -no-feature-xmlstream -no-feature-process -no-feature-commandlineparser
    -no-feature-permissions -no-feature-proxymodel -no-feature-stringlistmodel
    # Dates only in the Gregorian calendar; SHA-3 (hashes the program never asks for) in
    # Qt's smaller implementation.
    -no-feature-hijricalendar -no-feature-jalalicalendar -no-feature-islamiccivilcalendar
    -no-feature-sha3-fast
    # No touch gestures: nothing in the program is pinched, swiped or panned.
    -no-feature-gestures
)
# shellcheck disable=SC2034
unused_gui=(
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-pdf -no-feature-movie -no-feature-gif -no-feature-imageformat_ppm
    -no-feature-imageformat_xbm -no-feature-sessionmanager -no-feature-systemtrayicon
    -no-feature-desktopservices -no-feature-undocommand -no-feature-undostack
    -no-feature-undogroup
    # Every text the program shows is plain: no rich text, nor its style sheets.
    -no-feature-cssparser -no-feature-texthtmlparser
    # Pictures are drawn in 8 bits a channel and colours given by value, never by name.
    -no-feature-raster-fp -no-feature-picture -no-feature-image_heuristic_mask
    -no-feature-image_text -no-feature-colornames -no-feature-standarditemmodel
)
# shellcheck disable=SC2034
unused_widgets=(
    # No list, tree or table of items anywhere: no combo box, completer or item views.
    -no-feature-itemviews
    -no-feature-calendarwidget -no-feature-colordialog -no-feature-columnview
    -no-feature-commandlinkbutton -no-feature-datawidgetmapper -no-feature-datetimeedit
    -no-feature-dial -no-feature-dockwidget -no-feature-errormessage -no-feature-filedialog
    -no-feature-filesystemmodel -no-feature-fontcombobox -no-feature-fontdialog
    -no-feature-graphicseffect -no-feature-graphicsview -no-feature-inputdialog
    -no-feature-keysequenceedit -no-feature-lcdnumber
    -no-feature-mdiarea -no-feature-printdialog -no-feature-printpreviewdialog
    -no-feature-printpreviewwidget -no-feature-progressdialog -no-feature-splashscreen
    -no-feature-splitter -no-feature-syntaxhighlighter -no-feature-tablewidget
    -no-feature-tableview -no-feature-textbrowser -no-feature-toolbox -no-feature-treewidget
    -no-feature-treeview -no-feature-undoview -no-feature-whatsthis -no-feature-wizard
    # The message boxes have no details to show, and no text is edited beyond a line.
    -no-feature-textedit
    # Dialogs and panels only: no main window with bars, tabs, spin boxes or sliders.
    -no-feature-spinbox -no-feature-tabwidget -no-feature-tabbar -no-feature-toolbar
    -no-feature-mainwindow -no-feature-menubar -no-feature-statusbar -no-feature-sizegrip
    -no-feature-scroller -no-feature-rubberband -no-feature-stackedwidget
    -no-feature-formlayout -no-feature-radiobutton -no-feature-slider -no-feature-statustip
)
