# What tallyer.exe needs beside it on Windows, installed with it (there is no
# windeployqt here): Qt's DLLs, the platform and style plugins, qt.conf (Qt
# finds its plugins and texts beside the program), Debian's catalogue of Qt's
# own texts, the MinGW runtime DLLs that Qt's DLLs link, and the licences of
# all of it. The zip, the MSI and the tests under Wine take this folder as it
# is installed.
set(qt "${TALLYER_WINDOWS_QT}")
foreach(module Core Gui Widgets)
  install(FILES "${qt}/bin/Qt6${module}.dll" DESTINATION bin COMPONENT cli)
endforeach()
install(FILES "${qt}/plugins/platforms/qwindows.dll" DESTINATION bin/platforms COMPONENT cli)
install(FILES "${qt}/plugins/styles/qwindowsvistastyle.dll" DESTINATION bin/styles COMPONENT cli)
install(FILES /usr/share/qt6/translations/qtbase_ja.qm DESTINATION bin/translations COMPONENT cli)
file(WRITE "${PROJECT_BINARY_DIR}/packaging/qt.conf"
     "[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n")
install(FILES "${PROJECT_BINARY_DIR}/packaging/qt.conf" DESTINATION bin COMPONENT cli)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(runtime_dir "${runtime_dll}" DIRECTORY)
install(FILES "${runtime_dir}/libstdc++-6.dll" "${runtime_dir}/libgcc_s_seh-1.dll"
              /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
        DESTINATION bin COMPONENT cli)

install(DIRECTORY "${qt}/share/licenses/qt6-base/" DESTINATION licenses/qt6-base COMPONENT cli)
