# Data files of the staged installation that no program's build makes.
add_custom_target(stage_data ALL
  COMMAND "${CMAKE_COMMAND}" -DSQLITE3=${ORVENA_SQLITE3}
          -DSCHEMA=${CMAKE_SOURCE_DIR}/report/schema.sql
          -DDB=${ORVENA_STAGE_DIR}/sessreport/user_data
          -DINI=${ORVENA_STAGE_DIR}/orvena.ini
          -P ${CMAKE_SOURCE_DIR}/cmake/StageUserData.cmake
  COMMENT "Staging the statistics database and settings"
  VERBATIM)
