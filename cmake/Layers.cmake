# The layers of the source, enforced by the include path. Every header is
# included by its folder ("tracing/Grid.h", "app/run/RunPipeline.h"), and
# each target sees the source tree only through a folder of its own under
# build/layers/ that holds links to the folders it may use and to no others:
# an include against the layers finds no file and fails the build.
#
# A layer is named by its folder. The program's folder app/, the viewer's
# viewer/ and the importer's import/ are cut into wings, each a layer of its
# own ("app/run"), whose include root is build/layers/app_run.

set(CANOPYPS_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# The identifier of layer FOLDER: its path with '/' as '_'.
function(canopyps_layer_id FOLDER OUT)
  string(REPLACE "/" "_" id ${FOLDER})
  set(${OUT} ${id} PARENT_SCOPE)
endfunction()

# The include root of layer NAME, which sees FOLDERS (its own among them).
function(canopyps_layer_root NAME)
  canopyps_layer_id(${NAME} id)
  set(root ${CANOPYPS_LAYER_ROOT}/${id})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# Each of WINGS, lowest first, sees itself, the wings before it and the
# folders BELOW.
function(canopyps_wings_in_order)
  cmake_parse_arguments(W "" "" "WINGS;BELOW" ${ARGN})
  set(below ${W_BELOW})
  foreach(wing ${W_WINGS})
    canopyps_layer_id(${wing} id)
    set(CANOPYPS_SEES_${id} ${wing} ${below} PARENT_SCOPE)
    list(INSERT below 0 ${wing})
  endforeach()
endfunction()

# Layer WING sees itself and all that the layers after it see.
function(canopyps_wing_on WING)
  set(sees ${WING})
  foreach(lower ${ARGN})
    canopyps_layer_id(${lower} id)
    list(APPEND sees ${CANOPYPS_SEES_${id}})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  canopyps_layer_id(${WING} id)
  set(CANOPYPS_SEES_${id} ${sees} PARENT_SCOPE)
endfunction()

# Who may include whom, from the ground up. Each list names the folders a
# layer sees: its own and every folder below it.
# The light's wings, lowest first: the ray engine (the grid of cells and its
# walks), stream mode's other engine (the BVH), one ray's light (tracer,
# scattering, optics, sky, budget, the booking on the facets), and an hour's
# lattices in either random mode.
set(CANOPYPS_TRACING_WINGS tracing/grid tracing/bvh tracing/rays tracing/hours)
set(CANOPYPS_CORE shared geometry inputs ${CANOPYPS_TRACING_WINGS} climate physiology)
# The project's own file formats, read and written the same way by the
# model and the importer: below both programs' wings, beside the core, which
# does not see it.
set(CANOPYPS_SEES_formats formats shared)
# The one rule of every program's outputs, a wing of the formats that sees
# nothing else: the viewer sees it and no other file of the model's.
set(CANOPYPS_SEES_formats_outputs formats/outputs)
# The program's wings, lowest first: each sees the wings before it. The
# aggregates (the leaves, the plants and the profiles) build on the tables;
# the leaf's commands (curves, fit) stand just below the front, which alone
# sees them.
set(CANOPYPS_APP_WINGS app/settings app/outputs app/tables app/aggregates app/warnings
                       app/run app/runfiles app/seasons app/leaf app/front)
# The viewer's wings, lowest first, likewise: the run's tables read back, the
# pictures drawn from them, the canopy exported to other programs, the web
# page of a run, and the command line that runs them. The viewer sees none
# of the model but the output rule (formats/outputs).
set(CANOPYPS_VIEWER_WINGS viewer/tables viewer/drawing viewer/exports viewer/web viewer/front)

set(CANOPYPS_SEES_shared shared)
set(CANOPYPS_SEES_geometry geometry shared)
set(CANOPYPS_SEES_inputs inputs shared)
canopyps_wings_in_order(WINGS ${CANOPYPS_TRACING_WINGS} BELOW geometry shared)
set(CANOPYPS_SEES_climate climate geometry inputs shared)
set(CANOPYPS_SEES_physiology physiology geometry inputs shared)
canopyps_wings_in_order(WINGS ${CANOPYPS_APP_WINGS} BELOW ${CANOPYPS_CORE} formats)
set(CANOPYPS_ALL_APP ${CANOPYPS_APP_WINGS} formats ${CANOPYPS_CORE})
canopyps_wings_in_order(WINGS ${CANOPYPS_VIEWER_WINGS} BELOW formats/outputs)
# The importer's wings stand in two lines on the common wing: the mesh
# command's (reading mesh files, building the canopy from them, the command)
# and the weather command's (reading weather records, the model's weather
# lines from them, the command). Neither line sees the other; the front
# sees both, and every wing the formats and the shared helpers (the
# escaping of text for messages, the memory left).
set(CANOPYPS_IMPORT_WINGS import/common import/meshfiles import/parts import/canopy import/mesh import/plot
                          import/weatherfiles import/weatherlines import/weather import/front)
set(CANOPYPS_SEES_import_common import/common formats shared)
canopyps_wing_on(import/meshfiles import/common)
canopyps_wing_on(import/parts import/meshfiles)
canopyps_wing_on(import/canopy import/parts)
canopyps_wing_on(import/mesh import/canopy)
# The plot command builds on the mesh command's reading of each plant.
canopyps_wing_on(import/plot import/mesh)
canopyps_wing_on(import/weatherfiles import/common)
canopyps_wing_on(import/weatherlines import/weatherfiles)
canopyps_wing_on(import/weather import/weatherlines)
canopyps_wing_on(import/front import/plot import/weather)
# The Python module runs the model and, for outputs.web, the viewer's web
# page in the same process.
set(CANOPYPS_SEES_python python ${CANOPYPS_ALL_APP} ${CANOPYPS_VIEWER_WINGS})
set(CANOPYPS_SEES_bench bench ${CANOPYPS_ALL_APP})
set(CANOPYPS_SEES_validation validation ${CANOPYPS_TRACING_WINGS} geometry shared)
set(CANOPYPS_SEES_fuzz fuzz ${CANOPYPS_ALL_APP})
set(CANOPYPS_SEES_tests tests ${CANOPYPS_ALL_APP} ${CANOPYPS_VIEWER_WINGS} validation ${CANOPYPS_IMPORT_WINGS})
set(CANOPYPS_LAYERS ${CANOPYPS_CORE} formats formats/outputs ${CANOPYPS_APP_WINGS} ${CANOPYPS_VIEWER_WINGS} ${CANOPYPS_IMPORT_WINGS} python bench validation fuzz tests)

foreach(layer ${CANOPYPS_LAYERS})
  canopyps_layer_id(${layer} id)
  canopyps_layer_root(${layer} ${CANOPYPS_SEES_${id}})
endforeach()

# Gives TARGET the include root of LAYER.
function(canopyps_use_layer TARGET LAYER)
  canopyps_layer_id(${LAYER} id)
  target_include_directories(${TARGET} PRIVATE ${CANOPYPS_LAYER_ROOT}/${id})
endfunction()

# The library of FOLDER's sources, canopyps_ and the layer's identifier
# (canopyps_tracing, canopyps_app_run), on the libraries it names.
function(canopyps_folder_library FOLDER)
  canopyps_layer_id(${FOLDER} id)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${FOLDER}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${FOLDER}/main.cpp)
  add_library(canopyps_${id} STATIC ${sources})
  canopyps_use_layer(canopyps_${id} ${FOLDER})
  if(ARGN)
    target_link_libraries(canopyps_${id} PUBLIC ${ARGN})
  endif()
endfunction()

# The libraries of a folder's WINGS, lowest first, each on the wings before
# it and on the libraries ON; canopyps_WHOLE stands for the whole folder.
function(canopyps_wing_libraries WHOLE)
  cmake_parse_arguments(W "" "" "WINGS;ON" ${ARGN})
  set(below ${W_ON})
  foreach(wing ${W_WINGS})
    canopyps_folder_library(${wing} ${below})
    canopyps_layer_id(${wing} id)
    list(INSERT below 0 canopyps_${id})
  endforeach()
  add_library(canopyps_${WHOLE} INTERFACE)
  list(GET below 0 top)
  target_link_libraries(canopyps_${WHOLE} INTERFACE ${top})
endfunction()
