tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveFileType1PopUp" to true
set enabled of control "saveFileType1PopUp" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveCustomString1TextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveFileType2PopUp" to true
set enabled of control "saveFileType2PopUp" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveCustomString2TextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveFileType3PopUp" to true
set enabled of control "saveFileType3PopUp" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveCustomString3TextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveFileType4PopUp" to true
set enabled of control "saveFileType4PopUp" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveCustomString4TextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveLeadingZerosTextField" to true
set enabled of control "saveLeadingZerosTextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveSerialNumberStartTextField" to true
set enabled of control "saveSerialNumberStartTextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveSerialNumberStepTextField" to true
set enabled of control "saveSerialNumberStepTextField" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set visible of control "saveOutputTypePopUp" to true
set enabled of control "saveOutputTypePopUp" to false
end tell
end tell
-- next script
tell window "mainWindow"
tell box "saveToFileBox"
set contents of text field "saveExampleTextField" to "[Document]_000.ps"
end tell
end tell
-- next script
