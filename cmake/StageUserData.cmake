# cmake -DSQLITE3=... -DSCHEMA=... -DDB=... -DINI=... -P StageUserData.cmake
# Makes the installation's statistics database and default settings. A
# database that holds rows is a teacher's lesson, and settings are the
# teacher's choice: both are kept as they are.
if(NOT EXISTS "${INI}")
  file(WRITE "${INI}" "[setup]\nsplash=on\nvirtkbd=on\nusestat=on\n")
endif()
get_filename_component(dir "${DB}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
if(EXISTS "${DB}")
  execute_process(
    COMMAND "${SQLITE3}" "${DB}"
      "SELECT (SELECT count(*) FROM min_stats)+(SELECT count(*) FROM pupils)+(SELECT count(*) FROM users);"
    OUTPUT_VARIABLE rows OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND rows GREATER 0)
    message(STATUS "Keeping ${DB}: it holds ${rows} rows")
    return()
  endif()
  if(NOT rc EQUAL 0)
    # Not a database of ours: keep it aside rather than destroy it.
    file(RENAME "${DB}" "${DB}.broken")
  else()
    file(REMOVE "${DB}")
  endif()
endif()
execute_process(COMMAND "${SQLITE3}" "${DB}" ".read ${SCHEMA}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Could not create ${DB}")
endif()
