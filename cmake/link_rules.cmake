# SPDX-License-Identifier: GPL-2.0-or-later
# The rooms' dependency rules, checked on the targets' link lists when the build is
# configured: a link that breaks one stops the configuration with the path that brings it.

# Appends to out_var every target or library that target links, directly or through others,
# as "name<-via" pairs so that the error can say where a link comes from.
function(orv_link_closure target out_var)
  set(seen ${target})
  set(queue ${target})
  set(result)
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(NOT link OR link MATCHES "-NOTFOUND$")
        continue()
      endif()
      # $<LINK_ONLY:x> and similar wrappers name x.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      list(APPEND queue ${link})
      list(APPEND result "${link}<-${current}")
    endforeach()
  endwhile()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Fails the configuration when target links any of the names after FORBIDDEN (targets, or
# regular expressions matched against library names and paths).
function(orv_forbid_links target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FORBIDDEN")
  orv_link_closure(${target} closure)
  foreach(entry IN LISTS closure)
    string(REGEX REPLACE "<-.*$" "" link "${entry}")
    string(REGEX REPLACE "^.*<-" "" via "${entry}")
    foreach(forbidden IN LISTS arg_FORBIDDEN)
      if(link STREQUAL forbidden OR link MATCHES "${forbidden}")
        message(FATAL_ERROR
                "${target} must not link ${link} (it comes in through ${via})")
      endif()
    endforeach()
  endforeach()
endfunction()
