# The window program on a 1024 x 600 screen under a real window manager (openbox on Xvfb): the
# main window opens maximized with its title bar, and the whole of it, the count line along its
# bottom included, lies on the screen.
foreach(var LOSAR WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()
foreach(tool xvfb-run openbox xwininfo)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message(FATAL_ERROR "${tool} is missing: scripts/install-deps.sh test installs it")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/settings" "${WORK}/runtime")
file(CHMOD "${WORK}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# On the virtual screen: the window manager, then the program; once the program's main window is
# mapped and settled, its place and size as the window manager left them.
file(WRITE "${WORK}/session.sh" [[
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
"$1" >/dev/null 2>&1 &
program=$!
geometry=
for i in $(seq 1 40); do
    sleep 0.25
    id=$(xwininfo -root -tree | awk '/"Losar 1 0 2": \("losar"/ {print $1; exit}')
    [ -n "$id" ] || continue
    sleep 1
    geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print y, w, h}')
    break
done
echo "geometry: $geometry"
kill $program $wm 2>/dev/null
wait 2>/dev/null
exit 0
]])
execute_process(
    COMMAND env LOSAR_SETTINGS_DIR=${WORK}/settings XDG_RUNTIME_DIR=${WORK}/runtime LANG=C.UTF-8
        QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x600x24" sh "${WORK}/session.sh" "${LOSAR}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
if(NOT rc EQUAL 0 OR NOT out MATCHES "geometry: ([0-9]+) ([0-9]+) ([0-9]+)")
    message(FATAL_ERROR "the main window did not come up on the small screen (${rc}):\n${out}\n${err}")
endif()
set(top ${CMAKE_MATCH_1})
set(width ${CMAKE_MATCH_2})
set(height ${CMAKE_MATCH_3})
math(EXPR bottom "${top} + ${height}")
if(top LESS 1)
    message(FATAL_ERROR "the main window has no title bar above it (top ${top})")
endif()
if(width GREATER 1024 OR bottom GREATER 600)
    message(FATAL_ERROR "the main window (${width} x ${height} from y ${top}) runs off the 1024 x 600 screen")
endif()
message(STATUS "ok: the main window, ${width} x ${height} below a title bar of ${top} pixels, fits 1024 x 600")
