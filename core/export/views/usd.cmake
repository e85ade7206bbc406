# The USD and Alembic camera stages and their view.
target_sources(ZuDelvoCore PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CameraUSDView.cpp ${CMAKE_CURRENT_LIST_DIR}/UsdCameraStage.cpp)
