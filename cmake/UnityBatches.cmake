# Unity builds: a target's sources compiled a few at a time, each batch one generated source
# that includes them. The headers a folder's sources share are then parsed once per batch
# instead of once per source.
#
# CMake's own UNITY_BUILD names each source by its absolute path inside the generated file, so
# a clone at another path misses the compiler cache on every batch. These batches name each
# source relative to an include folder of the target (`#include "battle/BattleField.cpp"`
# under -I src), so two clones write byte-identical batches and share the cache.
#
# Sources are batched per folder, in the order the folder lists them, so the static
# initialisers run in the order they did when each source was its own object.

option(RX_UNITY "Compile the libraries' sources in batches (unity builds)" ON)
# Release, 8 a batch: a cold build of the libraries costs a third of one source at a time, and an
# edit recompiles about 9 s of batch; whole folders cost a tenth less cold but make an edit three
# times that, and 4 a batch costs half as much again cold. The sanitizer build costs the same cold
# at 4 as at 8, and an edit half as much.
if(RX_SANITIZE)
    set(_rx_unity_batch 4)
else()
    set(_rx_unity_batch 8)
endif()
set(RX_UNITY_BATCH ${_rx_unity_batch} CACHE STRING "Sources per unity batch; 0 puts a whole folder in one")

# rx_unity_batches(TARGET ROOT): batch TARGET's .cpp sources that lie under ROOT (an include
# folder of TARGET), one series of batches for each folder below ROOT.
function(rx_unity_batches target root)
    if(NOT RX_UNITY)
        return()
    endif()
    get_target_property(_sources ${target} SOURCES)
    get_target_property(_target_dir ${target} SOURCE_DIR)
    set(_folders)
    set(_kept)
    foreach(_src IN LISTS _sources)
        cmake_path(ABSOLUTE_PATH _src BASE_DIRECTORY ${_target_dir} NORMALIZE OUTPUT_VARIABLE _abs)
        cmake_path(IS_PREFIX root "${_abs}" NORMALIZE _under)
        if(NOT _under OR NOT _abs MATCHES "\\.cpp$")
            list(APPEND _kept ${_src})
            continue()
        endif()
        cmake_path(RELATIVE_PATH _abs BASE_DIRECTORY ${root} OUTPUT_VARIABLE _rel)
        cmake_path(GET _rel PARENT_PATH _folder)
        if(_folder STREQUAL "")
            set(_folder "top")
        endif()
        string(MAKE_C_IDENTIFIER "${_folder}" _key)
        if(NOT _key IN_LIST _folders)
            list(APPEND _folders ${_key})
            set(_files_${_key})
        endif()
        list(APPEND _files_${_key} ${_rel})
        list(APPEND _kept ${_abs})
        set_source_files_properties(${_abs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()

    set(_out ${CMAKE_BINARY_DIR}/unity/${target})
    set(_batches)
    foreach(_key IN LISTS _folders)
        list(LENGTH _files_${_key} _count)
        set(_size ${RX_UNITY_BATCH})
        if(_size LESS_EQUAL 0)
            set(_size ${_count})
        endif()
        set(_index 0)
        set(_content "")
        set(_in 0)
        foreach(_rel IN LISTS _files_${_key})
            string(APPEND _content "#include \"${_rel}\"\n")
            math(EXPR _in "${_in} + 1")
            if(_in EQUAL _size)
                set(_batch ${_out}/${_key}_${_index}.cpp)
                file(CONFIGURE OUTPUT ${_batch} CONTENT "${_content}" @ONLY)
                list(APPEND _batches ${_batch})
                math(EXPR _index "${_index} + 1")
                set(_content "")
                set(_in 0)
            endif()
        endforeach()
        if(_in GREATER 0)
            set(_batch ${_out}/${_key}_${_index}.cpp)
            file(CONFIGURE OUTPUT ${_batch} CONTENT "${_content}" @ONLY)
            list(APPEND _batches ${_batch})
        endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${_kept} ${_batches})
endfunction()
