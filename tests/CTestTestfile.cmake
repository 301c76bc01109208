# CMake generated Testfile for 
# Source directory: /work/main/tests
# Build directory: /work/main/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/tests/pw_engine_tests[1]_include.cmake")
include("/work/main/tests/pw_game_tests[1]_include.cmake")
add_test([=[script/engine/audio_expect_failure.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/engine/audio_expect_failure.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/engine/audio_expect_failure.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/engine/audio_malformed.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/engine/audio_malformed.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/engine/audio_malformed.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/engine/audio_sounds.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/engine/audio_sounds.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/engine/audio_sounds.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/engine/every_command.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/engine/every_command.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/engine/every_command.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/engine/failing_expectation.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/engine/failing_expectation.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/engine/failing_expectation.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/engine/malformed_line.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/engine/malformed_line.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/engine/malformed_line.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/engine/store_and_runs.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/engine/store_and_runs.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/engine/store_and_runs.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/game/shell_back_key.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/game/shell_back_key.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/game/shell_back_key.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/game/shell_home_landscape.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/game/shell_home_landscape.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/game/shell_home_landscape.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/game/shell_startup.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/game/shell_startup.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/game/shell_startup.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/game/shell_station_finish.play]=] "bash" "/work/main/tests/run-script.sh" "/work/main/app/pinewander" "/work/main/tests/scripts/game/shell_station_finish.play" "/work/main/tests/fixtures")
set_tests_properties([=[script/game/shell_station_finish.play]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;26;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[script/record-replay]=] "bash" "/work/main/tests/record-replay.sh" "/work/main/app/pinewander" "/work/main/tests/fixtures")
set_tests_properties([=[script/record-replay]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;31;add_test;/work/main/tests/CMakeLists.txt;0;")
