# The layers hold. Run as
#   cmake -DCOMPILER=... -DLAYER_ROOT=build/layers -DSOURCE=. -DWORK=dir -DMODE=... -DLAYERS="a;b/c" -P CheckLayers.cmake
# MODE cases: a source file of a folder that includes a header of a folder
# it may not use does not build, and one that includes what it may use does.
# MODE headers: every header of the folders in LAYERS builds on its own in its
# folder's layer, so that a header no source of its own folder includes
# cannot reach across the layers either.
# Each compiles a one-line file against the include root of its layer,
# exactly as that folder's own library is compiled.

# layer, header, whether it may include it
set(cases)
if(MODE STREQUAL "cases")
set(cases
  "geometry|app/run/RunPipeline.h|no"
  "geometry|tracing/grid/Grid.h|no"
  "geometry|inputs/InputParameters.h|no"
  "shared|geometry/Vector3D.h|no"
  "inputs|geometry/Triangle.h|no"
  "tracing/grid|inputs/InputParameters.h|no"
  "tracing/hours|physiology/LeafPS.h|no"
  "tracing/hours|app/settings/CommandLine.h|no"
  "tracing/grid|tracing/rays/LightTracer.h|no"
  "tracing/grid|tracing/hours/HourLight.h|no"
  "tracing/rays|tracing/hours/StreamLattice.h|no"
  "climate|physiology/PSparameters.h|no"
  "climate|tracing/grid/Grid.h|no"
  "physiology|climate/Climate.h|no"
  "physiology|tracing/rays/LightTracer.h|no"
  "viewer/tables|geometry/Vector3D.h|no"
  "viewer/drawing|app/tables/ResultWriter.h|no"
  "viewer/front|app/front/ProgramRun.h|no"
  "viewer/front|shared/Log.h|no"
  "app/front|viewer/tables/FacetTable.h|no"
  "import/common|geometry/Vector3D.h|no"
  "import/front|app/outputs/OutputFile.h|no"
  "import/canopy|viewer/tables/FacetTable.h|no"
  "import/weatherlines|climate/Climate.h|no"
  "import/common|import/meshfiles/MeshSource.h|no"
  "import/common|import/weatherfiles/WeatherRecords.h|no"
  "import/meshfiles|import/canopy/CanopyFacet.h|no"
  "import/canopy|import/mesh/MeshOptions.h|no"
  "import/mesh|import/front/ImportProgram.h|no"
  "import/weatherfiles|import/weatherlines/WeatherHours.h|no"
  "import/weatherlines|import/weather/WeatherOptions.h|no"
  "import/weather|import/front/ImportProgram.h|no"
  "import/meshfiles|import/weatherfiles/WeatherRecords.h|no"
  "import/canopy|import/weatherlines/WeatherHours.h|no"
  "import/mesh|import/weather/WeatherCommand.h|no"
  "import/weather|import/mesh/MeshCommand.h|no"
  "import/weatherlines|import/canopy/CanopyFacet.h|no"
  "formats|geometry/Triangle.h|no"
  "formats|app/run/CanopyReader.h|no"
  "formats|inputs/TextInput.h|no"
  "formats|import/canopy/CanopyFacet.h|no"
  "shared|formats/CanopyLine.h|no"
  "geometry|formats/CanopyLine.h|no"
  "inputs|formats/CanopyFileReader.h|no"
  "formats|shared/TextWords.h|yes"
  "app/run|formats/CanopyFileReader.h|yes"
  "viewer/front|formats/outputs/OutputRule.h|yes"
  "formats/outputs|formats/CanopyLine.h|no"
  "app/front|formats/CanopyLine.h|yes"
  "import/canopy|formats/CanopyFileWriter.h|yes"
  "import/weatherfiles|formats/CanopyLine.h|yes"
  "import/meshfiles|shared/MemoryLeft.h|yes"
  "viewer/tables|formats/CanopyFileReader.h|no"
  "viewer/exports|import/meshfiles/MeshSource.h|no"
  "geometry|geometry/Triangle.h|yes"
  "tracing/rays|tracing/grid/Grid.h|yes"
  "tracing/hours|tracing/rays/LightTracer.h|yes"
  "climate|climate/Climate.h|yes"
  "physiology|physiology/LeafPS.h|yes"
  "app/run|app/run/RunPipeline.h|yes"
  "app/settings|app/outputs/OutputFile.h|no"
  "app/settings|app/run/RunPipeline.h|no"
  "app/outputs|app/tables/ResultWriter.h|no"
  "app/tables|app/run/RunPipeline.h|no"
  "app/run|app/runfiles/RunFile.h|no"
  "app/runfiles|app/seasons/SeasonRuns.h|no"
  "app/seasons|app/front/ProgramRun.h|no"
  "app/run|physiology/LeafPS.h|yes"
  "app/tables|app/outputs/OutputFile.h|yes"
  "app/front|app/seasons/SeasonRuns.h|yes"
  "viewer/tables|viewer/drawing/SvgWriter.h|no"
  "viewer/tables|viewer/front/ViewerOptions.h|no"
  "viewer/drawing|viewer/exports/PlyWriter.h|no"
  "viewer/exports|viewer/front/ViewerRun.h|no"
  "viewer/tables|viewer/tables/FacetTable.h|yes"
  "viewer/drawing|viewer/tables/Quantity.h|yes"
  "viewer/exports|viewer/drawing/ColourScale.h|yes"
  "viewer/front|viewer/exports/ObjWriter.h|yes"
  "import/canopy|import/meshfiles/MeshSource.h|yes"
  "import/mesh|import/common/PendingFile.h|yes"
  "import/weatherlines|import/weatherfiles/WeatherRecords.h|yes"
  "import/front|import/mesh/MeshCommand.h|yes"
  "import/front|import/weather/WeatherCommand.h|yes"
)
endif()

file(MAKE_DIRECTORY ${WORK})
set(failures "")
set(index 0)

if(MODE STREQUAL "headers")
  foreach(layer ${LAYERS})
    file(GLOB headers RELATIVE ${SOURCE} ${SOURCE}/${layer}/*.h)
    foreach(header ${headers})
      list(APPEND cases "${layer}|${header}|yes")
    endforeach()
  endforeach()
endif()

foreach(c ${cases})
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 allowed)
  math(EXPR index "${index} + 1")
  set(source ${WORK}/include_${index}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  string(REPLACE "/" "_" id ${layer})
  execute_process(
    COMMAND ${COMPILER} -std=c++17 -fsyntax-only -I ${LAYER_ROOT}/${id} ${source}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(allowed STREQUAL "yes")
    if(NOT status EQUAL 0)
      string(APPEND failures "${layer}/ may include ${header}, but it did not build:\n${err}\n")
    endif()
  else()
    if(status EQUAL 0)
      string(APPEND failures "${layer}/ must not include ${header}, but it built\n")
    elseif(NOT err MATCHES "${header}")
      string(APPEND failures "${layer}/ including ${header} failed for another reason:\n${err}\n")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${index} includes hold")
