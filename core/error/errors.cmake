# The record's text form serves both libraries; reporters and reporting
# contexts belong to the core only.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Error.cpp)
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ErrorListReporter.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ErrorMessageReporter.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Report.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ReporterStack.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ReportingContext.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ReportingContexts.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ScopedErrorReporter.cpp)
