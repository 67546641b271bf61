# The Windows installer: per user with no administrator rights, or for all users when run
# elevated (/CurrentUser keeps it per user then too); /D= names the folder of either. Built by
# the "dist" target, which passes VERSION, EXE, LICENSE, NOTICES, ICON and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
# The files keep no times of their own, which would be when they were built: the same
# installer from the same source. Installed, they carry the time of the install.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define ID "org.paroskop.Paroskop"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${ID}"

Name "Пароскоп"
OutFile "${OUTFILE}"
BrandingText "Пароскоп ${VERSION}"
# No InstallDir: .onInit chooses the folder unless /D= gave one.

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "Пароскоп"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы Пароскоп"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\paroskop.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${If} ${Errors}
        UserInfo::GetAccountType
        Pop $1
        # Only an elevated process counts as an administrator here.
        ${If} $1 == "Admin"
            SetShellVarContext all
        ${EndIf}
    ${EndIf}
    # Only /D= has set $INSTDIR by now; without it, the folder of the kind of install. Its
    # name in Latin letters: a shortcut also records its target in the system's code page,
    # and tools that read that form (Wine among them) lose Cyrillic letters there.
    ${If} $INSTDIR == ""
        ${If} ${ShellVarContextAll}
            StrCpy $INSTDIR "$PROGRAMFILES64\Paroskop"
        ${Else}
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Paroskop"
        ${EndIf}
    ${EndIf}
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "/oname=paroskop.exe" "${EXE}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    File "/oname=NOTICES.txt" "${NOTICES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Пароскоп.lnk" "$INSTDIR\paroskop.exe" "" "$INSTDIR\paroskop.exe" 0

    # SHCTX is the current user's hive or, for all users, the machine's.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Пароскоп"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\paroskop.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Paroskop maintainers"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    # Installed for all users when the machine's hive names this folder.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext all
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Пароскоп.lnk"
    Delete "$INSTDIR\paroskop.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\NOTICES.txt"
    # This is a copy in the temporary folder, started by uninstall.exe, which may not have
    # ended yet, and a running program cannot be deleted: retried until it has, 10 s at most.
    StrCpy $0 0
    ${Do}
        Delete "$INSTDIR\uninstall.exe"
        ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
        ${OrIf} $0 = 100
            ${ExitDo}
        ${EndIf}
        Sleep 100
        IntOp $0 $0 + 1
    ${Loop}
    RMDir "$INSTDIR"
    # The user's programs folder, if the installer made it and nothing else is in it.
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
