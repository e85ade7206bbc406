# The USD and Alembic camera-stage entry.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ExportCameraUsd.cpp)
