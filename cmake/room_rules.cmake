# SPDX-License-Identifier: GPL-2.0-or-later
# The rooms' include rules, checked on the sources when the build is configured: a room's
# files include only the rooms below it (and its own), so no arrow runs back up. An include
# that breaks a rule stops the configuration, naming the file, its line and the rule.
#
# A room, then the rooms it may include from (its own always).
set(orv_room_rules
    "platform:"
    "tools:platform"
    "common:platform"
    "biorhythm:platform common"
    "chart:platform common biorhythm"
    "outputs:platform common biorhythm chart"
    "textchart:platform common biorhythm chart"
    "editor:platform common biorhythm"
    "viewer:platform common"
    "launcher:platform common"
    "orvant25:platform common biorhythm chart outputs textchart"
    "web:platform common biorhythm chart outputs editor")

function(orv_check_rooms source_dir)
  set(rooms)
  foreach(rule IN LISTS orv_room_rules)
    string(REGEX REPLACE ":.*" "" room "${rule}")
    list(APPEND rooms ${room})
  endforeach()
  foreach(rule IN LISTS orv_room_rules)
    string(REGEX REPLACE ":.*" "" room "${rule}")
    string(REGEX REPLACE "^[^:]*:" "" allowed "${rule}")
    separate_arguments(allowed)
    list(APPEND allowed ${room})
    file(GLOB_RECURSE sources ${source_dir}/${room}/*.cpp ${source_dir}/${room}/*.h)
    foreach(source IN LISTS sources)
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)/.*$" "\\1" included "${line}")
        if(included IN_LIST rooms AND NOT included IN_LIST allowed)
          file(RELATIVE_PATH shown ${source_dir} ${source})
          message(FATAL_ERROR "${shown} includes ${line}: ${room}/ may use only ${allowed}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
