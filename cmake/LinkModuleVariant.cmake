# Fills a module variant beside the program with links to its base module:
#     cmake -DVARIANT=<program folder>/<variant> -P LinkModuleVariant.cmake
# The variant's "Variant.txt" names its base ("Base = Zyv", a folder beside
# it), the base's folders it shares whole ("Link = GameData": one link), the
# folders it holds files of its own in ("Split = Settings": a folder of
# links to the base's files but those the variant has) and the base's files
# it leaves out ("Leave = FrontEnd/GUIMainMenu.dfm"). A link already there
# stays; a base folder the variant links that does not exist yet (a logs
# folder) is made, so both share it from the start.
cmake_minimum_required(VERSION 3.25)
if(NOT VARIANT OR NOT EXISTS "${VARIANT}/Variant.txt")
  message(FATAL_ERROR "no module variant at '${VARIANT}' (its Variant.txt is missing)")
endif()
file(STRINGS "${VARIANT}/Variant.txt" lines)
set(base "")
set(links "")
set(splits "")
set(leaves "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*([A-Za-z]+)[ \t]*=[ \t]*([^ \t\r]+)")
    set(key "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_2}")
    if(key STREQUAL "Base")
      set(base "${value}")
    elseif(key STREQUAL "Link")
      list(APPEND links "${value}")
    elseif(key STREQUAL "Split")
      list(APPEND splits "${value}")
    elseif(key STREQUAL "Leave")
      list(APPEND leaves "${value}")
    endif()
  endif()
endforeach()
get_filename_component(parent "${VARIANT}" DIRECTORY)
if(base STREQUAL "" OR NOT IS_DIRECTORY "${parent}/${base}")
  message(FATAL_ERROR "the base module '${base}' of ${VARIANT} is not beside it")
endif()

foreach(folder IN LISTS links)
  if(NOT EXISTS "${parent}/${base}/${folder}")
    file(MAKE_DIRECTORY "${parent}/${base}/${folder}")
  endif()
  if(NOT IS_SYMLINK "${VARIANT}/${folder}" AND NOT EXISTS "${VARIANT}/${folder}")
    file(CREATE_LINK "../${base}/${folder}" "${VARIANT}/${folder}" SYMBOLIC)
  endif()
endforeach()

foreach(folder IN LISTS splits)
  file(MAKE_DIRECTORY "${VARIANT}/${folder}")
  file(GLOB entries RELATIVE "${parent}/${base}/${folder}" "${parent}/${base}/${folder}/*")
  foreach(entry IN LISTS entries)
    if("${folder}/${entry}" IN_LIST leaves)
      continue()
    endif()
    if(NOT IS_SYMLINK "${VARIANT}/${folder}/${entry}" AND NOT EXISTS "${VARIANT}/${folder}/${entry}")
      file(CREATE_LINK "../../${base}/${folder}/${entry}" "${VARIANT}/${folder}/${entry}" SYMBOLIC)
    endif()
  endforeach()
endforeach()
