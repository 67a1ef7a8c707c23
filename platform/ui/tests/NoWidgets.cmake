# Fails when one of BINARIES (paths joined by "|") needs the Qt Widgets library: the message service,
# the common foundation, the document model and the component libraries must stay usable by
# programs without windows.
find_program(READELF readelf REQUIRED)
string(REPLACE "|" ";" BINARIES "${BINARIES}")
foreach(binary IN LISTS BINARIES)
  execute_process(COMMAND ${READELF} -d ${binary} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot read ${binary}")
  endif()
  if(dynamic MATCHES "libQt6Widgets")
    message(SEND_ERROR "${binary} needs Qt Widgets")
  endif()
endforeach()
