# The program's libraries: one static library per folder of src/, and the
# check that their links point one way.
#
# Which library may link which. Every library has a layer and links only
# libraries of lower layers, so the library graph has no cycle and nothing
# reaches up. A window opens the windows of lower layers directly; a lower
# library reaches up only through a hook (AppHooks), and every hook is
# installed in one place, InstallHooks in src/shell/ProgramStart.cpp.
#
#   layer library        folder            holds
#     0   zr_platform    platform/         code page, settings file, sound, pictures
#     1   zr_core        core/             stack table and stack files, shared state
#     2   zr_settings    settings/         Topic list, Topic fonts and key lists
#     2   zr_exchange    exchange/         other programs' card formats, for the converter
#     3   zr_keyrules    keys/rules/       key rules without windows
#     4   zr_ui          ui/               window support, 3-D widgets, card text box
#     5   zr_keys        keys/             key menus, typing, the key windows
#     5   zr_filedialog  filedialog/       stack file dialog, description dialog
#     5   zr_print       print/            font dialog, printing
#     6   zr_topics      topics/           Topic dialog (opens the font and key dialogs)
#     7   zr_authoring   authoring/        create, edit and find windows
#     7   zr_study       study/            study window, timer dialog
#     8   zr_shell       shell/            splash, main window, help; installs the hooks
#
# The libraries of layers 0 to 3 hold rules and files only: they link no
# QtWidgets (nor PrintSupport, which brings it), directly or through another.
# The converter's library links no QtGui either on its own line (what it
# reaches through zr_platform's pictures it does not use: the converter's
# program is checked for needing no QtGui at all).
#
# A new library is a folder with a one-line CMakeLists.txt, such as
#   zerrow_library(zr_print zr_ui zr_core Qt6::Widgets Qt6::PrintSupport)
# and its row above (in zerrow_layers below). The folder is found by itself.
set(zerrow_layers
    zr_platform=0 zr_core=1 zr_settings=2 zr_exchange=2 zr_keyrules=3 zr_ui=4
    zr_keys=5 zr_filedialog=5 zr_print=5 zr_topics=6 zr_authoring=7 zr_study=7 zr_shell=8)
set(zerrow_without_widgets zr_platform zr_core zr_settings zr_exchange zr_keyrules)
set(zerrow_without_gui zr_exchange)

# A library of the .cpp, .h and .qrc files of the calling folder; the globs
# let a folder grow without touching its CMakeLists. The arguments are what
# it links.
function(zerrow_library name)
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_property(GLOBAL APPEND PROPERTY zerrow_libraries ${name})
endfunction()

function(zerrow_layer_of library out)
  foreach(entry IN LISTS zerrow_layers)
    if(entry MATCHES "^${library}=([0-9]+)$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The zr_ libraries and Qt modules `library` links, directly or through others.
function(zerrow_links_of library out)
  set(found "")
  set(queue ${library})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^(zr_|Qt6::)" AND NOT link IN_LIST found)
        list(APPEND found ${link})
        if(link MATCHES "^zr_")
          list(APPEND queue ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Configure-time check of the link lines, and a build-time one of the code:
# each library is linked whole into a small program together with only what
# its link line names, so a library whose code calls into a library it does
# not link (one above it) fails to build.
function(zerrow_check_library_links)
  get_property(libraries GLOBAL PROPERTY zerrow_libraries)
  set(check_main ${PROJECT_BINARY_DIR}/link_check_main.cpp)
  file(WRITE ${check_main} "int main() { return 0; }\n")
  foreach(library IN LISTS libraries)
    zerrow_layer_of(${library} layer)
    if(layer STREQUAL "")
      message(FATAL_ERROR "${library} has no layer: add it to zerrow_layers in "
                          "cmake/ZerrowLibraries.cmake")
    endif()
    get_target_property(direct ${library} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS direct)
      if(link MATCHES "^zr_")
        zerrow_layer_of(${link} below)
        if(below STREQUAL "" OR NOT below LESS layer)
          message(FATAL_ERROR "${library} (layer ${layer}) may not link ${link} "
                              "(layer ${below}): links point to lower layers only")
        endif()
      endif()
    endforeach()
    if(library IN_LIST zerrow_without_widgets)
      zerrow_links_of(${library} all)
      foreach(forbidden Qt6::Widgets Qt6::PrintSupport)
        if(forbidden IN_LIST all)
          message(FATAL_ERROR "${library} links ${forbidden}; it must stay free of widgets")
        endif()
      endforeach()
    endif()
    if(library IN_LIST zerrow_without_gui)
      foreach(link IN LISTS direct)
        if(link MATCHES "^Qt6::(Gui|Widgets|PrintSupport)$")
          message(FATAL_ERROR "${library} links ${link}; it must stay free of QtGui")
        endif()
      endforeach()
    endif()
    add_executable(${library}_link_check ${check_main})
    set_target_properties(${library}_link_check PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_link_libraries(${library}_link_check PRIVATE
                          "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
endfunction()
