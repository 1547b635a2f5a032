# What keeps a clean build short: a fast linker, debug info kept out of the links, the Qt, standard
# and engine headers parsed once per build instead of once per source file, and light debug info
# for test code.
include(CheckLinkerFlag)

# ld.bfd spends most of a test executable's link reading debug info; lld does the same link
# several times faster, gold about twice as fast.
foreach(linker lld gold)
  check_linker_flag(CXX -fuse-ld=${linker} RIGTALLY_HAVE_LD_${linker})
  if(RIGTALLY_HAVE_LD_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# GCC collects its garbage whenever its heap has doubled past 128 MiB: a unit of eight window or
# test files grows to 700 MiB, and the collections took a tenth of its compile time. Collecting
# only past 256 MiB and a tripled heap costs about 100 MiB more a compile job. (The --param=
# spelling keeps CMake from merging the two options' "--param" words.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=200 --param=ggc-min-heapsize=262144)
endif()

# Debug info goes to .dwo files beside the objects, where the debugger finds it, so the linker
# neither reads nor copies it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo|Check)$")
  add_compile_options(-gsplit-dwarf)
endif()

# The build type of the test command: everything compiled with the optimisations that cost the
# compiler least (-Og compiles faster than -O1, and than -O0, which emits far more code) and line
# tables only, in about half the compile time of -O2 -g (a failure still names its file and
# line). The program that users run and the benchmarks keep their own build types.
set(CMAKE_C_FLAGS_CHECK "-Og -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_CHECK "-Og -g1 -DNDEBUG")

# Test code is most of what is compiled and little of what runs: it is built with light
# optimisation and line tables only (a failure still names its file and line), while the code
# under test keeps the build type's flags.
set(RIGTALLY_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:RelWithDebInfo>:-g1>)

option(RIGTALLY_PCH "Precompile the Qt, standard and engine headers" ON)

# rt_add_pch(<name> <header> DEFINES_FROM <targets> INCLUDES_FROM <targets>): a target that only
# precompiles <header>, for other targets to use (rt_use_precompiled_headers).
# GCC uses a precompiled header only where every macro defined when it was made is defined alike,
# so <name> takes the compile definitions of DEFINES_FROM only, the ones every user has (Qt Core's,
# GoogleTest's), and no more than the include folders of INCLUDES_FROM; a user's own further
# definitions do not matter.
function(rt_add_pch name header)
  cmake_parse_arguments(P "" "" "DEFINES_FROM;INCLUDES_FROM;OPTIONS" ${ARGN})
  if(NOT RIGTALLY_PCH)
    return()
  endif()
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// Only there to precompile the headers of ${name}.\n")
  add_library(${name} OBJECT ${stub})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${P_DEFINES_FROM})
  foreach(lib IN LISTS P_INCLUDES_FROM)
    target_include_directories(${name} SYSTEM PRIVATE
      $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${P_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${header})
endfunction()

# rt_targets_under(<out> <dir>): every library and executable defined in <dir> and below it.
function(rt_targets_under out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    rt_targets_under(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# rt_declares_moc(<out> <target>): whether a header that AUTOMOC reads for <target> (one of its
# sources, or the header beside one of them) declares Q_OBJECT, Q_GADGET or Q_NAMESPACE. Read at
# configure time, so only a guess about speed may rest on it.
function(rt_declares_moc out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src IN LISTS sources)
    if(src MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${src})
      set(src ${dir}/${src})
    endif()
    if(src MATCHES "\\.(h|hpp)$")
      set(headers ${src})
    else()
      string(REGEX REPLACE "\\.[^./]*$" "" stem ${src})
      set(headers ${stem}.h ${stem}.hpp)
    endif()
    foreach(header IN LISTS headers)
      if(EXISTS ${header})
        file(STRINGS ${header} found REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
        if(found)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# rt_use_precompiled_headers(<dir>...): every C++ target under <dir> that builds on Qt uses the
# precompiled headers, the test targets (those on GoogleTest) rt_test_pch's, the others rt_pch's.
# Loading them costs a compile about a second, so the moc file of a target whose headers declare
# no Qt object, which is all but empty, is compiled without them.
function(rt_use_precompiled_headers)
  if(NOT RIGTALLY_PCH)
    return()
  endif()
  foreach(dir IN LISTS ARGN)
    rt_targets_under(targets ${dir})
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
         OR target MATCHES "^rt_(test_)?pch$")
        continue()
      endif()
      get_target_property(libs ${target} LINK_LIBRARIES)
      # On Qt: linked to Qt or to one of our libraries, all of which are on Qt.
      set(on_qt FALSE)
      foreach(lib IN LISTS libs)
        if(lib MATCHES "^Qt6::")
          set(on_qt TRUE)
        elseif(lib MATCHES "^rt_" AND TARGET ${lib})
          get_target_property(lib_type ${lib} TYPE)
          if(NOT lib_type STREQUAL "OBJECT_LIBRARY")
            set(on_qt TRUE)
          endif()
        endif()
      endforeach()
      if(NOT on_qt)
        continue()
      endif()
      if("GTest::gtest" IN_LIST libs)
        target_precompile_headers(${target} REUSE_FROM rt_test_pch)
      else()
        target_precompile_headers(${target} REUSE_FROM rt_pch)
      endif()
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        rt_declares_moc(moc ${target})
        if(NOT moc)
          get_target_property(bin ${target} BINARY_DIR)
          set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# rt_use_own_moc(<dir>...): AUTOMOC of every target under <dir> runs moc with the project's own
# include folders only. Given all of them, moc reads every header that a header includes, Qt's
# hundreds among them, for macros and Q_MOC_INCLUDE lines: 0.35 s a header, some 55 s of a clean
# build's CPU; given ours only, 10 ms. The code it writes is the same but for the includes it
# copies from Qt's headers, which the code of our classes does not need.
function(rt_use_own_moc)
  if(NOT TARGET Qt6::moc OR NOT CMAKE_HOST_UNIX)
    return()
  endif()
  get_target_property(RIGTALLY_QT_MOC Qt6::moc IMPORTED_LOCATION)
  if(NOT RIGTALLY_QT_MOC)
    return()
  endif()
  set(wrapper ${CMAKE_BINARY_DIR}/moc-own-includes)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-own-includes.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  foreach(dir IN LISTS ARGN)
    rt_targets_under(targets ${dir})
    foreach(target IN LISTS targets)
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endforeach()
  endforeach()
endfunction()
