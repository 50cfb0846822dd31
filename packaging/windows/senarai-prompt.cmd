@echo off
rem A prompt for the Senarai programs and the library: the programs on PATH, pkg-config finding
rem the library, the folder the user starts from. The Start Menu's "Senarai - Prompt" opens cmd
rem with it; in a cmd window of one's own: call C:\senarai\senarai-prompt.cmd
set "PATH=%~dp0bin;%PATH%"
set "PKG_CONFIG_PATH=%~dp0lib\pkgconfig"
title Senarai
echo Senarai @PROJECT_VERSION@: antri, tailprune, midsplice
echo Contoh / example: %~dp0examples\antrian
echo Baca / read: %~dp0BACA-SAYA.txt
rem Opened from the Start Menu, cmd starts in the system's folder: the user's own suits better.
if /i "%CD%"=="%SystemRoot%\system32" cd /d "%USERPROFILE%"
