#pragma once
// The browser build's export of the hand history: the list of the last hands
// gets its "내보내기" button, which hands the page the history's JSON lines
// (the lines of `ambrell --export-history`) as a download.

// Installs the button's action on the list.
void InstallWebHistoryExport();
