# The query engine over the recordings folder: schema, nodes, predicates, factories, take handles and the
# track sample queries of an export.
target_sources(ZuDelvoCore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DefaultPredicates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DirectoryEntryPredicate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DirectoryNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExecuteQuery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeaderArrivalTimePredicate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeaderTCPredicate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HerdFileNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueryFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueryValidation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegexEscape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleUserHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Schema.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeFileNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeHandle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeHashPredicate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeIDPredicate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeJsonReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TakeQueryFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackQueries.cpp)
