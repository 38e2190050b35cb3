# The fuzzing build: the core library and one libFuzzer target, kqv_fuzz, built with
# clang and AddressSanitizer + UndefinedBehaviorSanitizer. Configure it in a build folder
# of its own (scripts/fuzz.sh does):
#   cmake -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKQV_FUZZ=ON
#         -DKQV_BUILD_VIEWER=OFF -DKQV_BUILD_TESTS=OFF -DKQV_BUILD_BENCH=OFF
# KQV_FUZZ_EXT picks the extension kqv_fuzz reads its inputs as.
option(KQV_FUZZ "Build the libFuzzer target kqv_fuzz (clang only)" OFF)
if(NOT KQV_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KQV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(KQV_BUILD_VIEWER OR KQV_BUILD_TESTS)
  message(FATAL_ERROR "KQV_FUZZ builds only the core: add -DKQV_BUILD_VIEWER=OFF -DKQV_BUILD_TESTS=OFF")
endif()

set(KQV_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(kqv_core PRIVATE ${KQV_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
target_link_options(kqv_core INTERFACE -fsanitize=address,undefined)

# The target decodes the pictures that pattern files carry as the window does, with the
# image library and the window's picture file, but no display.
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
add_executable(kqv_fuzz ${CMAKE_SOURCE_DIR}/fuzz/FuzzOpen.cpp ${CMAKE_SOURCE_DIR}/src/platform/qt/QtPictureFile.cpp
                        ${CMAKE_SOURCE_DIR}/src/platform/qt/AnsiText.cpp)
target_compile_options(kqv_fuzz PRIVATE ${KQV_FUZZ_FLAGS} -fsanitize=fuzzer)
target_link_options(kqv_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(kqv_fuzz PRIVATE kqv_core Qt6::Core Qt6::Gui)
target_compile_definitions(kqv_fuzz PRIVATE KQV_FUZZ_BIN_DIR="${KQV_BIN_DIR}")
if(TARGET DATA)
  add_dependencies(kqv_fuzz DATA)
endif()

# Seed inputs for the corpora, written by the test writers: kqv_fuzz_seeds DIR.
add_executable(kqv_fuzz_seeds ${CMAKE_SOURCE_DIR}/fuzz/MakeSeeds.cpp)
target_link_libraries(kqv_fuzz_seeds PRIVATE kqv_core kqv_test_samples)
target_link_options(kqv_fuzz_seeds PRIVATE -fsanitize=address,undefined)
