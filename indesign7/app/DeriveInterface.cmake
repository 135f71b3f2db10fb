# Writes the generation-7 interface file from the generation-8 one: the same
# window with the generation's own window class, the same document-list panel
# (the application gives it the settings record's list), its own destination
# folder object (kept in the settings record; the drop area hands a dropped
# folder to it, not to generation 8's panel), and no finished-sound box
# (generation 7 plays no sound).
# Generations 6 and 5 (GENERATION=6 or 5) take the same window with their
# own component pop-ups (their numbering: an item's index is its type), INX
# as the third output type, and the document list of their window script
# (its object "mainWindowScript" runs the script's handlers); generation 5's
# destination has no drop area.
#   cmake -DIN=Lotvane8ID.json -DOUT=Lotvane7ID.json [-DGENERATION=7] -P DeriveInterface.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT GENERATION)
  set(GENERATION 7)
endif()
file(READ "${IN}" json)
if(GENERATION EQUAL 6)
  set(components "None" "-" "-" "Document Name" "-" "File Sequence Number" "Page Range" "Serial Number" "-"
                 "User Name" "-" "Custom Text")
elseif(GENERATION EQUAL 5)
  set(components "None" "Document Name" "-" "File Sequence Number" "Page Range" "Serial Number" "-" "Custom Text")
endif()
if(components)
  list(JOIN components "\", \"" items)
  string(REGEX REPLACE "\"None\",[^]]*\"Custom Text\"" "\"${items}\"" json "${json}")
  string(REPLACE "\"IDML\"" "\"INX\"" json "${json}")
  # Their window is the window script's: it is named "Main", and the list,
  # the current document, the destination's path and the hidden trigger
  # button carry the names its handlers know them by.
  string(REPLACE "\"id\": \"mainWindow\"" "\"id\": \"Main\"" json "${json}")
  string(REPLACE "\"mainWindow\": \"mainWindow\"" "\"mainWindow\": \"Main\"" json "${json}")
  string(REPLACE "\"id\": \"destFolderPathTextField\"" "\"id\": \"OUTPUTDESTFOLDERPATH\"" json "${json}")
  string(REPLACE "\"destFolderPathTextField\": \"destFolderPathTextField\""
                 "\"destFolderPathTextField\": \"OUTPUTDESTFOLDERPATH\"" json "${json}")
  string(REPLACE "\"id\": \"currentDocumentNameTextField\"" "\"id\": \"SOURCEDOCSCURRENTDOC\"" json "${json}")
  string(REPLACE "\"id\": \"currentDocumentButton\"" "\"id\": \"SOURCEDOCINCLUDECURRENTPROJECT\"" json "${json}")
  set(script_window ON)
endif()
string(JSON json SET "${json}" comment "\"The generation-${GENERATION} InDesign application: the generation-8 window with its document list and destination folder kept in the settings record, the current document, the pages, the naming boxes, Print and Simulate; the print-log window; the preferences sheet without the finished sound\"")

string(JSON count LENGTH "${json}" objects)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON class GET "${json}" objects ${i} class)
  if(class STREQUAL "Lotvane8IDWindow")
    string(JSON json SET "${json}" objects ${i} class "\"Lotvane${GENERATION}IDWindow\"")
    # The destination outlet is generation 8's panel class.
    string(JSON json REMOVE "${json}" objects ${i} outlets destinationFolderOutlet)
    if(script_window)
      # The window script shows the current document and owns the list.
      string(JSON json REMOVE "${json}" objects ${i} outlets currentDocumentNameTextField)
      string(JSON json REMOVE "${json}" objects ${i} outlets currentDocumentButton)
      string(JSON json REMOVE "${json}" objects ${i} outlets sourceDocumentsOutlet)
    endif()
  elseif(class STREQUAL "LotvaneDestinationFolder")
    string(JSON json SET "${json}" objects ${i} class "\"DestinationFolder7\"")
    string(JSON json REMOVE "${json}" objects ${i} outlets destinationFolderDroppingArea)
  elseif(class STREQUAL "Preferences")
    string(JSON json REMOVE "${json}" objects ${i} outlets playSoundWhenFinishedButton)
  endif()
endforeach()

# The generation-7 list's own views, which the window script's list
# replaces in generations 6 and 5.
set(list_views fileListTableView dropFilesHereTextField fileListSpinningProgressControl fileListAddButton
    fileListRemoveButton fileListMoveUpButton fileListMoveDownButton fileListActionsButton)
# Controls whose clicks go to the window script.
set(script_clicked destFolderButton SOURCEDOCINCLUDECURRENTPROJECT)
string(JSON count LENGTH "${json}" windows)
math(EXPR last "${count} - 1")
foreach(w RANGE ${last})
  string(JSON views ERROR_VARIABLE none GET "${json}" windows ${w} views)
  if(none)
    continue()
  endif()
  string(JSON n LENGTH "${json}" windows ${w} views)
  math(EXPR top "${n} - 1")
  foreach(v RANGE ${top} 0 -1)
    string(JSON id ERROR_VARIABLE none GET "${json}" windows ${w} views ${v} id)
    if(id STREQUAL "playSoundWhenFinishedButton" OR (id STREQUAL "destinationFolderDroppingArea" AND GENERATION EQUAL 5))
      string(JSON json REMOVE "${json}" windows ${w} views ${v})
    elseif(id STREQUAL "destinationFolderDroppingArea")
      string(JSON json REMOVE "${json}" windows ${w} views ${v} outlets destinationFolderOutlet)
    elseif(script_window AND id IN_LIST list_views)
      string(JSON json REMOVE "${json}" windows ${w} views ${v})
    elseif(script_window AND id STREQUAL "duplicateFilesPopUp")
      # The window script fills it.
      string(JSON json SET "${json}" windows ${w} views ${v} items "[]")
    elseif(script_window AND id IN_LIST script_clicked)
      string(JSON json SET "${json}" windows ${w} views ${v} target "\"mainWindowScript\"")
      string(JSON json SET "${json}" windows ${w} views ${v} action "\"clicked\"")
    endif()
  endforeach()
  string(JSON window_id GET "${json}" windows ${w} id)
  if(script_window AND window_id STREQUAL "Main")
    set(clicked "\"target\": \"mainWindowScript\", \"action\": \"clicked\"")
    set(columns "{\"identifier\": \"SOURCELIST_COL_NAME\", \"title\": \"Documents\", \"width\": 256}")
    set(buttons "SOURCEDOCSADDBUTTON=+" "SOURCEDOCSREMOVEBUTTON=-" "SOURCEDOCUPBUTTON=Move Up"
                "SOURCEDOCDOWNBUTTON=Move Down" "SOURCEDOCSUNSORTBUTTON=Unsorted")
    set(drop "")
    if(GENERATION EQUAL 6)
      # Generation 6's rows show their file's icon, and files dropped on
      # the list are added to it.
      string(APPEND columns ", {\"identifier\": \"SOURCELIST_COL_ICON\", \"title\": \"\", \"width\": 24}")
      list(APPEND buttons "SOURCEDOCSREMOVEALLBUTTON=Remove All")
      set(drop ", \"draggedTypes\": [\"FilenamesPboardType\"]")
    endif()
    foreach(column SOURCELIST_COL_VOLNUM SOURCELIST_COL_PARID SOURCELIST_COL_FSSNAME)
      string(APPEND columns ", {\"identifier\": \"${column}\", \"title\": \"\", \"width\": 0}")
    endforeach()
    set(added "{\"id\": \"SOURCEDOCSLIST\", \"class\": \"TableView\", \"frame\": [10, 110, 280, 545], \"allowsMultipleSelection\": true, \"rowHeight\": 21, \"columns\": [${columns}], ${clicked}${drop}}")
    set(x 10)
    foreach(button IN LISTS buttons)
      string(REPLACE "=" ";" pair "${button}")
      list(GET pair 0 id)
      list(GET pair 1 title)
      list(APPEND added "{\"id\": \"${id}\", \"class\": \"Button\", \"title\": \"${title}\", \"frame\": [${x}, 660, 52, 24], ${clicked}}")
      math(EXPR x "${x} + 56")
    endforeach()
    list(APPEND added "{\"id\": \"Trigger1-ForceListUpdate\", \"class\": \"TriggerButton\", \"title\": \"\", \"hidden\": true, \"frame\": [0, 0, 10, 10]}")
    list(APPEND added "{\"id\": \"PREFLIGHTRESOLUTION\", \"class\": \"Label\", \"stringValue\": \"\", \"frame\": [10, 80, 280, 17]}")
    foreach(view IN LISTS added)
      string(JSON n LENGTH "${json}" windows ${w} views)
      string(JSON json SET "${json}" windows ${w} views ${n} "${view}")
    endforeach()
  endif()
endforeach()
if(script_window)
  string(JSON count LENGTH "${json}" objects)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last} 0 -1)
    string(JSON id GET "${json}" objects ${i} id)
    if(id STREQUAL "sourceDocuments")
      string(JSON json REMOVE "${json}" objects ${i})
    endif()
  endforeach()
  string(JSON n LENGTH "${json}" objects)
  string(JSON json SET "${json}" objects ${n}
         "{\"id\": \"mainWindowScript\", \"class\": \"MainWindowScript\", \"outlets\": {\"listTableView\": \"SOURCEDOCSLIST\"}}")
endif()
file(WRITE "${OUT}" "${json}\n")
