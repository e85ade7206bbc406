# Time texts checked for their form before the date library reads them.
target_sources(ZuDelvoAPI_time_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TimeTextFormTest.cpp)
