# Files written whole: a temporary name beside the target, renamed into place when complete. In the shared
# part so the static format layers (USD, Alembic, FBX) can use it without depending on the core library.
target_sources(ZuDelvoShared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WholeFile.cpp ${CMAKE_CURRENT_LIST_DIR}/StaleTemporaries.cpp)
