tell window "mainWindow"
tell box "renameAtPrintBox"
set contents of text field "renameExampleTextField" to "[Document]_+1-+1.indd"
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set contents of text field "saveExampleTextField" to "[Document]_000.ps"
end tell
end tell
-- next script
