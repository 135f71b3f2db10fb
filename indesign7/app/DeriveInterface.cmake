# Writes the generation-7 interface file from the generation-8 one: the same
# window with the generation's own window class, the same document-list panel
# (the application gives it the settings record's list), its own destination
# folder object (kept in the settings record; the drop area hands a dropped
# folder to it, not to generation 8's panel), and no finished-sound box
# (generation 7 plays no sound).
# Generations 6 and 5 (GENERATION=6 or 5) take the same window with their
# own component pop-ups (their numbering: an item's index is its type) and
# INX as the third output type; generation 5's destination has no drop area.
#   cmake -DIN=Lotvane8ID.json -DOUT=Lotvane7ID.json [-DGENERATION=7] -P DeriveInterface.cmake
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
  elseif(class STREQUAL "LotvaneDestinationFolder")
    string(JSON json SET "${json}" objects ${i} class "\"DestinationFolder7\"")
    string(JSON json REMOVE "${json}" objects ${i} outlets destinationFolderDroppingArea)
  elseif(class STREQUAL "Preferences")
    string(JSON json REMOVE "${json}" objects ${i} outlets playSoundWhenFinishedButton)
  endif()
endforeach()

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
    endif()
  endforeach()
endforeach()
file(WRITE "${OUT}" "${json}\n")
