; SPDX-License-Identifier: MIT
; SPDX-FileCopyrightText: Reefwise developers
;
; The Reefwise installer, one for each architecture. packaging/windows/CMakeLists.txt runs
;   makensis -DVERSION=1.01 -DVERSION4=1.0.1.1 -DBITS=64 -DSTAGE=<folder of the files>
;            -DOUTFILE=<installer> [-DPROGRAM -DICON=<program's .ico>] reefwise.nsi
; STAGE holds the zip's files; PROGRAM says reefwise.exe is among them, and ICON names
; its icon (a .ico), which the installer and the uninstaller then show too.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Reefwise"
!define START_MENU_FOLDER "$SMPROGRAMS\Reefwise"
!define SHORTCUT "${START_MENU_FOLDER}\Reefwise.lnk"

Name "Reefwise ${VERSION}"
!ifdef ICON
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!endif
OutFile "${OUTFILE}"
!if ${BITS} == 64
InstallDir "$PROGRAMFILES64\Reefwise"
!else
InstallDir "$PROGRAMFILES\Reefwise"
!endif

VIProductVersion "${VERSION4}"
VIAddVersionKey "ProductName" "Reefwise"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Reefwise ${VERSION} (${BITS}-bit) installer"
VIAddVersionKey "CompanyName" "Reefwise developers"
VIAddVersionKey "LegalCopyright" "Reefwise developers"

; A welcome, the folder, the files going in, and a last page that can start Reefwise. A
; silent install (/S) shows none of them and starts nothing.
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef PROGRAM
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run Reefwise"
!define MUI_FINISHPAGE_RUN_FUNCTION StartFromShortcut
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext all
!if ${BITS} == 64
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "This is the 64-bit Reefwise; take the 32-bit installer on this Windows."
    Abort
  ${EndIf}
  SetRegView 64
!endif
FunctionEnd

Function un.onInit
  SetShellVarContext all
!if ${BITS} == 64
  SetRegView 64
!endif
FunctionEnd

Section "Reefwise"
  SetOutPath "$INSTDIR"
!ifdef PROGRAM
  File "${STAGE}/reefwise.exe"
!endif
  File "${STAGE}/reefwise.HLP"
  File "${STAGE}/Reefwise.dat"
  File "${STAGE}/reefwise-report.exe"
  File "${STAGE}/README.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

!ifdef PROGRAM
  ; A shortcut's working folder is the output folder at the time it is made: the install
  ; folder, where the program finds Reefwise.dat.
  CreateDirectory "${START_MENU_FOLDER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\reefwise.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\reefwise.exe"
!endif

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Reefwise ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Reefwise developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size the Apps list shows, in KiB: what the install folder now holds.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

!ifdef PROGRAM
; The last page's "Run Reefwise" starts it as the Start menu does, through the shortcut, so
; it runs in the install folder and finds its catalogue there.
Function StartFromShortcut
  ExecShell "" "${SHORTCUT}"
FunctionEnd
!endif

; Only what the installer put there is removed, file by file, and the folders only when
; they are then empty: a folder chosen by hand may hold other things.
Section "Uninstall"
  Delete "$INSTDIR\reefwise.exe"
  Delete "$INSTDIR\reefwise.HLP"
  Delete "$INSTDIR\Reefwise.dat"
  Delete "$INSTDIR\reefwise-report.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  RMDir "${START_MENU_FOLDER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
