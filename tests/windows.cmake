# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The Windows build's tests, run under Wine: the model, the calculator, the
# frame and the help dialog through the same test bodies as on GTK, and the
# installer, each on a virtual display of its own. They take turns: run
# at once, each in a prefix of its own, a program lost its wineserver at
# start (Wine 8, "recvmsg: Connection reset by peer"). The wineservers of
# all prefixes share /tmp/.wine-UID.
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
set(WINE_ENV "WINEPREFIX=${wine_prefix}")

set_tests_properties(model PROPERTIES ENVIRONMENT "${WINE_ENV}" RESOURCE_LOCK wine)

# The frame loads its icon from the exe's resources.
add_executable(gui_test lib/gui_main.cpp lib/gui_support.h lib/platform_msw.cpp gui/frame_test.cpp
                        gui/calculator_test.cpp gui/help_test.cpp lib/expected.h)
target_link_libraries(gui_test PRIVATE brimfold_resources brimfold_gui GTest::gtest
                      brimfold_warnings)

# A screen as large as a 200 % display's, so no window is cut to fit.
macro(add_wine_test name)
  set(on_xvfb ${ON_XVFB} --screen 2560x2048)
  add_test(NAME ${name} COMMAND ${on_xvfb} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 RESOURCE_LOCK wine ENVIRONMENT "${WINE_ENV}")
endmacro()
macro(add_gui_test name filter)
  add_wine_test(${name} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:gui_test>
                --gtest_filter=${filter})
endmacro()
add_gui_test(gui_frame "FrameTest.*:FrameOpening.*")
add_gui_test(gui_calculator "Calculator*")
# The links test stands in for xdg-open, which Windows does not use.
add_gui_test(gui_help "HelpTest.*:-HelpTest.BothLinksOpenThePublishersPage")

# The layout at the DPIs of 125, 150 and 200 % scaling, each in a prefix of
# its own; a move to a monitor of another DPI is tested at 96 above.
foreach(dpi 120 144 192)
  math(EXPR percent "${dpi} * 100 / 96")
  add_wine_test(gui_dpi_${dpi} env WINEPREFIX=${wine_prefix}-${dpi} BRIMFOLD_TEST_SCALE=${percent}e-2
                ${CMAKE_CURRENT_SOURCE_DIR}/scale/wine_dpi.sh ${dpi} ${CMAKE_CROSSCOMPILING_EMULATOR}
                $<TARGET_FILE:gui_test> --gtest_filter=${SCALE_TESTS})
endforeach()

# The installer in a fresh prefix of its own, and the program it installs.
add_wine_test(installer ${CMAKE_CURRENT_SOURCE_DIR}/package/installer.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
              ${INSTALLER} ${PROJECT_VERSION})

# The exe's imports and resources, read on the host.
add_test(NAME exe COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package/exe.sh ${CMAKE_OBJDUMP}
         $<TARGET_FILE:dad-avov> ${PROJECT_VERSION})

# The release: checksums, a rebuild from another folder gives the same
# bytes, and signing with a throwaway certificate. It compares against
# this build's files, so only where they are unsigned.
if(NOT BRIMFOLD_SIGN)
  add_wine_test(release ${CMAKE_CURRENT_SOURCE_DIR}/package/release.sh ${PROJECT_SOURCE_DIR}
                ${CMAKE_BINARY_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR} ${PROJECT_VERSION})
endif()

label(gui gui_frame gui_calculator gui_help)
label(scale gui_dpi_120 gui_dpi_144 gui_dpi_192)
label(package installer exe release)
