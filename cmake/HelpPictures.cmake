# The picture on each exercise page of the help books: the exercise window
# itself, rendered offscreen by the screenshot tool once the pictures are
# staged. assets/help/pictures.txt says which window and how to play it.
include_guard(GLOBAL)

set(help_pictures_list "${CMAKE_SOURCE_DIR}/assets/help/pictures.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${help_pictures_list}")
file(STRINGS "${help_pictures_list}" help_picture_lines REGEX "^[^#]")

set(help_books "Orvena-7 v1.4" "sound_help")
set(help_pictures)
foreach(line IN LISTS help_picture_lines)
  separate_arguments(words UNIX_COMMAND "${line}")
  list(POP_FRONT words page window)
  set(outputs)
  set(folders)
  foreach(book IN LISTS help_books)
    list(APPEND outputs "${ORVENA_STAGE_DIR}/help/${book}/pictures/${page}.png")
    list(APPEND folders "${ORVENA_STAGE_DIR}/help/${book}/pictures")
  endforeach()
  list(GET outputs 0 rendered)
  set(copies)
  foreach(copy IN LISTS outputs)
    if(NOT copy STREQUAL rendered)
      list(APPEND copies COMMAND "${CMAKE_COMMAND}" -E copy "${rendered}" "${copy}")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E make_directory ${folders}
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ORVENA_AUDIO=null ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:screenshot> ${window} "${rendered}" --size 360x270 ${words}
    ${copies}
    DEPENDS screenshot assets "${ORVENA_STAGE_DIR}/.assets-stamp" "${help_pictures_list}"
    WORKING_DIRECTORY "${ORVENA_STAGE_DIR}"
    COMMENT "Rendering the help picture of ${page}"
    VERBATIM)
  list(APPEND help_pictures ${outputs})
endforeach()
add_custom_target(help_pictures ALL DEPENDS ${help_pictures})
