tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameFileType1PopUp" to true
set enabled of control "renameFileType1PopUp" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameCustomString1TextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameFileType2PopUp" to true
set enabled of control "renameFileType2PopUp" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameCustomString2TextField" to true
set enabled of control "renameCustomString2TextField" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameFileType3PopUp" to true
set enabled of control "renameFileType3PopUp" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameCustomString3TextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameFileType4PopUp" to true
set enabled of control "renameFileType4PopUp" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameCustomString4TextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameLeadingZerosTextField" to true
set enabled of control "renameLeadingZerosTextField" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameSerialNumberStartTextField" to true
set enabled of control "renameSerialNumberStartTextField" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set visible of control "renameSerialNumberStepTextField" to true
set enabled of control "renameSerialNumberStepTextField" to true
end tell
end tell
-- next script
tell window "mainWindow"
tell box "renameAtPrintBox"
set contents of text field "renameExampleTextField" to "[Document]_000.indd"
end tell
end tell
-- next script
