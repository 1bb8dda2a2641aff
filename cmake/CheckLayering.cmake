# Run by the test suite: a library reaches the headers of the libraries it declares and no
# others. Builds two probes linked to the typing engine only: one including what lies below
# it, which must build, and one including the painter, which must fail for want of the header.
foreach(var BUILD_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckLayering.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target vesko_layering_right_way
                RESULT_VARIABLE right OUTPUT_VARIABLE rightOut ERROR_VARIABLE rightOut)
if(NOT right EQUAL 0)
  message(FATAL_ERROR "An include that runs down the folders failed to build:\n${rightOut}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target vesko_layering_wrong_way
                RESULT_VARIABLE wrong OUTPUT_VARIABLE wrongOut ERROR_VARIABLE wrongOut)
if(wrong EQUAL 0)
  message(FATAL_ERROR "An include that runs up the folders (exercise -> render) built")
endif()
if(NOT wrongOut MATCHES "render/Painter.h")
  message(FATAL_ERROR "The wrong-way probe failed, but not for want of its header:\n${wrongOut}")
endif()
message(STATUS "exercise/ reaches base/ and not render/")
