# The layers of the source, enforced by the include path. Every header is
# included by its folder ("tracing/Grid.h"), and each target sees the source
# tree only through a folder of its own under build/layers/ that holds links
# to the folders it may use and to no others: an include against the layers
# finds no file and fails the build.

set(CANOPYPS_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# The include root of layer NAME, which sees FOLDERS (its own among them).
function(canopyps_layer_root NAME)
  set(root ${CANOPYPS_LAYER_ROOT}/${NAME})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  set(CANOPYPS_LAYER_${NAME} ${root} PARENT_SCOPE)
endfunction()

# Who may include whom. Each list names the folders a layer sees: its own
# and every folder below it.
set(CANOPYPS_SEES_shared shared)
set(CANOPYPS_SEES_geometry geometry shared)
set(CANOPYPS_SEES_inputs inputs shared)
set(CANOPYPS_SEES_tracing tracing geometry shared)
set(CANOPYPS_SEES_climate climate geometry inputs shared)
set(CANOPYPS_SEES_physiology physiology geometry inputs shared)
set(CANOPYPS_SEES_app app tracing climate physiology geometry inputs shared)
set(CANOPYPS_SEES_viewer viewer)
set(CANOPYPS_SEES_import import)
set(CANOPYPS_SEES_python python app tracing climate physiology geometry inputs shared)
set(CANOPYPS_SEES_bench bench app tracing climate physiology geometry inputs shared)
set(CANOPYPS_SEES_validation validation tracing geometry shared)
set(CANOPYPS_SEES_fuzz fuzz app tracing climate physiology geometry inputs shared)
set(CANOPYPS_SEES_tests tests app tracing climate physiology geometry inputs shared viewer validation import)
set(CANOPYPS_LAYERS shared geometry inputs tracing climate physiology app viewer import python bench validation fuzz tests)

foreach(layer ${CANOPYPS_LAYERS})
  canopyps_layer_root(${layer} ${CANOPYPS_SEES_${layer}})
endforeach()

# Gives TARGET the include root of LAYER.
function(canopyps_use_layer TARGET LAYER)
  target_include_directories(${TARGET} PRIVATE ${CANOPYPS_LAYER_ROOT}/${LAYER})
endfunction()

# A static library of one folder's sources, on the libraries it names.
function(canopyps_folder_library FOLDER)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${FOLDER}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${FOLDER}/main.cpp)
  add_library(canopyps_${FOLDER} STATIC ${sources})
  canopyps_use_layer(canopyps_${FOLDER} ${FOLDER})
  if(ARGN)
    target_link_libraries(canopyps_${FOLDER} PUBLIC ${ARGN})
  endif()
endfunction()
