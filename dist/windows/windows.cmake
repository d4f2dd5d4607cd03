# The Windows folder of the program (included by dist/CMakeLists.txt on Windows). A cross build has
# no windeployqt, so what the programs load is named here: the Qt libraries, the platform and style
# plugins, the MinGW runtime, Qt's Czech texts, and the fonts the window and the tickets are made
# for. qt.conf tells Qt that its plugins and texts lie in this folder.

get_filename_component(LOSAR_QT_PREFIX "${QT6_INSTALL_PREFIX}" ABSOLUTE)
set(LOSAR_QT_BIN "${LOSAR_QT_PREFIX}/${QT6_INSTALL_BINS}")
set(LOSAR_QT_PLUGINS "${LOSAR_QT_PREFIX}/${QT6_INSTALL_PLUGINS}")

foreach(module Gui Widgets PrintSupport)
    install(FILES "${LOSAR_QT_BIN}/Qt6${module}.dll" DESTINATION . COMPONENT gui)
endforeach()
install(FILES "${LOSAR_QT_PLUGINS}/platforms/qwindows.dll" DESTINATION plugins/platforms COMPONENT gui)
install(FILES "${LOSAR_QT_PLUGINS}/styles/qwindowsvistastyle.dll" DESTINATION plugins/styles COMPONENT gui)

# The MinGW runtime: the C++ library, the unwinder, the threads and the stack protector.
set(LOSAR_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libssp-0.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        find_file(found_${dll} ${dll} PATHS /usr/${CMAKE_LIBRARY_ARCHITECTURE}/lib
            /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        set(found "${found_${dll}}")
    endif()
    list(APPEND LOSAR_RUNTIME_DLLS "${found}")
endforeach()
install(FILES ${LOSAR_RUNTIME_DLLS} DESTINATION . COMPONENT cli)
install(FILES "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/Qt6Core.dll" DESTINATION . COMPONENT cli)

# Qt's own dialogs in Czech: the translations are the same files on every system (Debian
# qt6-translations-l10n).
find_file(LOSAR_QTBASE_CS qtbase_cs.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES "${LOSAR_QTBASE_CS}" DESTINATION translations COMPONENT gui)
install(FILES windows/qt.conf DESTINATION . COMPONENT cli)

# The faces (Debian fonts-liberation and fonts-dejavu-extra), with their licences.
set(LOSAR_FONTS
    /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf
    /usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf)
foreach(font ${LOSAR_FONTS})
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "${font} is missing: install fonts-liberation and fonts-dejavu-extra")
    endif()
endforeach()
install(FILES ${LOSAR_FONTS} DESTINATION fonts COMPONENT cli)
# The same beside the programs and the tests of the build tree, which run from there.
file(COPY ${LOSAR_FONTS} DESTINATION ${PROJECT_BINARY_DIR}/fonts)
file(COPY ${LOSAR_FONTS} DESTINATION ${PROJECT_BINARY_DIR}/src/fonts)
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION fonts RENAME LICENSE-Liberation.txt
    COMPONENT cli)
install(FILES /usr/share/doc/fonts-dejavu-extra/copyright DESTINATION fonts RENAME LICENSE-DejaVu.txt
    COMPONENT cli)
install(FILES windows/losar.ico DESTINATION . COMPONENT gui)

if(LOSAR_BUILD_TESTS)
    # The installer that make windows built, installed and removed silently under Wine.
    add_test(NAME windows_installer
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-installer.sh
            ${PROJECT_BINARY_DIR}/../losar-${PROJECT_VERSION}-setup.exe
            ${CMAKE_CURRENT_BINARY_DIR}/installer_test)
    set_tests_properties(windows_installer PROPERTIES TIMEOUT 600 ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")
endif()
