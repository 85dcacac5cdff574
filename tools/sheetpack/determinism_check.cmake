# Packs the rasterised pictures twice, the second time in reverse order, and fails
# unless both runs give the same sheet and frame list byte for byte.
#   cmake -DSHEETPACK=... -DRASTER_DIR=... -DWORK_DIR=... -P determinism_check.cmake
file(GLOB pictures ${RASTER_DIR}/*.png)
list(LENGTH pictures count)
if(count EQUAL 0)
  message(FATAL_ERROR "no rasterised pictures in ${RASTER_DIR}; build the assets target first")
endif()
list(SORT pictures)
set(reversed ${pictures})
list(REVERSE reversed)
foreach(run first second)
  if(run STREQUAL "first")
    set(inputs ${pictures})
  else()
    set(inputs ${reversed})
  endif()
  # Same file names in both runs: the list names its sheet.
  file(MAKE_DIRECTORY ${WORK_DIR}/${run})
  execute_process(COMMAND ${SHEETPACK} ${WORK_DIR}/${run}/IMG_00.png ${WORK_DIR}/${run}/IMG_00.plist ${inputs}
    RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "sheetpack failed (${result}) on the ${run} run")
  endif()
endforeach()
foreach(ext png plist)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first/IMG_00.${ext} ${WORK_DIR}/second/IMG_00.${ext}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the ${ext} differs between two runs on the same pictures")
  endif()
endforeach()
message(STATUS "sheetpack gave the same ${count}-frame sheet twice")
