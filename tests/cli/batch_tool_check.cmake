# SPDX-License-Identifier: MIT
# Runs millet-gen as a user would and checks what it prints and writes:
#   cmake -DMILLET_GEN=<path to millet-gen> -DWORK_DIR=<scratch folder>
#         [-DPDFINFO=<path to pdfinfo>] -P batch_tool_check.cmake
# A fixed seed gives the same lines on every run and on any number of threads,
# each line is a puzzle and its solution in the 81-character form, puzzle i of
# a run can be made alone from seed S + i, puzzle files and the PDF sheet are
# written whole, --rate and --stats print what they promise, and bad
# arguments and unusable outputs fail with status 2, a one-line message and
# no file left behind.
cmake_minimum_required(VERSION 3.25)
if(NOT MILLET_GEN)
    message(FATAL_ERROR "MILLET_GEN is not set")
endif()
if(NOT WORK_DIR)
    message(FATAL_ERROR "WORK_DIR is not set")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run_gen out_var err_var rc_var)
    execute_process(COMMAND "${MILLET_GEN}" ${ARGN}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
    set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

function(fail what)
    message(FATAL_ERROR "expected: ${what}")
endfunction()

foreach(level easy easy-plus)
    run_gen(first err rc --level ${level} --seed 7 --count 4 --solution)
    if(NOT (rc EQUAL 0))
        fail("exit status 0 for level ${level}")
    endif()
    if(NOT (err STREQUAL ""))
        fail("nothing on standard error with --seed")
    endif()
    run_gen(second err rc --level ${level} --seed 7 --count 4 --solution)
    if(NOT (first STREQUAL second))
        fail("the same output from the same seed (${level})")
    endif()

    string(REGEX MATCHALL "[^\n]*\n" lines "${first}")
    list(LENGTH lines n)
    if(NOT (n EQUAL 4))
        fail("4 lines for --count 4, got ${n}")
    endif()
    foreach(line IN LISTS lines)
        if(NOT (line MATCHES "^[1-9.]+ [1-9]+\n$"))
            fail("a puzzle and its solution, got '${line}'")
        endif()
        string(REGEX REPLACE "^([1-9.]+) ([1-9]+)\n$" "\\1" puzzle "${line}")
        string(REGEX REPLACE "^([1-9.]+) ([1-9]+)\n$" "\\2" solution "${line}")
        string(LENGTH "${puzzle}" p)
        string(LENGTH "${solution}" s)
        if(NOT (p EQUAL 81 AND s EQUAL 81))
            fail("81 characters per grid, got ${p} and ${s}")
        endif()
        # Every given agrees with the solution.
        foreach(i RANGE 80)
            string(SUBSTRING "${puzzle}" ${i} 1 g)
            string(SUBSTRING "${solution}" ${i} 1 d)
            if(NOT g STREQUAL ".")
                if(NOT (g STREQUAL d))
                    fail("given ${g} at ${i} matches the solution's ${d}")
                endif()
            endif()
        endforeach()
    endforeach()

    # Puzzles 2 and 3 of the run are seeds 9 and 10 on their own.
    run_gen(alone err rc --level ${level} --seed 9 --count 2 --solution)
    list(SUBLIST lines 2 2 tail)
    string(JOIN "" tail ${tail})
    if(NOT (alone STREQUAL tail))
        fail("--seed 9 --count 2 repeats lines 3 and 4 of --seed 7 (${level})")
    endif()

    # Without --solution only the puzzle is printed.
    run_gen(plain err rc --level ${level} --seed 7 --count 1)
    list(GET lines 0 line0)
    string(SUBSTRING "${line0}" 0 81 puzzle0)
    if(NOT (plain STREQUAL "${puzzle0}\n"))
        fail("the puzzle alone without --solution")
    endif()
endforeach()

# The levels differ: the same seed does not in general give the same puzzle.
run_gen(easy err rc --seed 7 --count 4)
run_gen(plus err rc --level easy-plus --seed 7 --count 4)
if(NOT (NOT easy STREQUAL plus))
    fail("easy and easy-plus differ for seed 7")
endif()

# Default level is easy.
run_gen(default err rc --seed 7 --count 4)
run_gen(explicit err rc --level easy --seed 7 --count 4)
if(NOT (default STREQUAL explicit))
    fail("the default level is easy")
endif()

# Without --seed the seed goes to standard error, and it makes the same puzzle.
run_gen(clock err rc --count 1)
if(NOT (rc EQUAL 0))
    fail("exit status 0 without --seed")
endif()
if(NOT (err MATCHES "^seed: [0-9]+\n$"))
    fail("'seed: S' on standard error, got '${err}'")
endif()
string(REGEX REPLACE "^seed: ([0-9]+)\n$" "\\1" seed "${err}")
run_gen(again err rc --seed ${seed} --count 1)
if(NOT (again STREQUAL clock))
    fail("the printed seed makes the same puzzle")
endif()


run_gen(help err rc --help)
if(NOT (rc EQUAL 0))
    fail("--help exits 0")
endif()
if(NOT (help MATCHES "^usage: millet-gen"))
    fail("--help prints the usage")
endif()

# --- Threads: the same bytes in the same order on one thread and on eight ---
run_gen(one err rc --level easy-plus --seed 500 --count 200 --solution --jobs 1)
run_gen(eight err rc --level easy-plus --seed 500 --count 200 --solution --jobs 8)
string(LENGTH "${one}" size)
if(NOT (size EQUAL 32800))
    fail("200 lines of puzzle and solution on one thread, got ${size} bytes")
endif()
if(NOT (one STREQUAL eight))
    fail("--jobs 1 and --jobs 8 print the same lines")
endif()
run_gen(cores err rc --level easy-plus --seed 500 --count 200 --solution)
if(NOT (cores STREQUAL one))
    fail("the default number of threads prints the same lines")
endif()

# Every file directly in a folder, hidden ones included, as sorted names.
function(folder_names dir out_var)
    file(GLOB names LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*" "${dir}/.*")
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# --- Puzzle files: DIR/<level>-<seed>.qbx, as the window saves the puzzle ---
foreach(level easy easy-plus)
    set(dir "${WORK_DIR}/qbx-${level}")
    file(MAKE_DIRECTORY "${dir}")
    run_gen(out err rc --level ${level} --seed 40 --count 3 --jobs 2 --format qbx --output "${dir}/")
    if(NOT (rc EQUAL 0 AND out STREQUAL "" AND err STREQUAL ""))
        fail("--format qbx succeeds quietly (${level}): ${rc} '${out}' '${err}'")
    endif()
    folder_names("${dir}" names)
    if(NOT (names STREQUAL "${level}-40.qbx;${level}-41.qbx;${level}-42.qbx"))
        fail("three puzzle files and nothing else, got '${names}'")
    endif()
    run_gen(lines err rc --level ${level} --seed 40 --count 3)
    string(REGEX MATCHALL "[^\n]+" lines "${lines}")
    foreach(k 0 1 2)
        math(EXPR seed "40 + ${k}")
        list(GET lines ${k} puzzle)
        # What the window's save writes right after making the puzzle.
        set(expected "1\r\n")
        foreach(i RANGE 80)
            string(SUBSTRING "${puzzle}" ${i} 1 d)
            if(d STREQUAL ".")
                string(APPEND expected "0,0,0\r\n")
            else()
                string(APPEND expected "${d},1,1\r\n")
            endif()
        endforeach()
        # Compared as hex: a text read would drop the CRs.
        file(READ "${dir}/${level}-${seed}.qbx" actual HEX)
        string(HEX "${expected}" expected)
        if(NOT (actual STREQUAL expected))
            fail("${level}-${seed}.qbx holds the puzzle of seed ${seed} as the window saves it")
        endif()
    endforeach()
endforeach()

# --- PDF sheet: works without a display; 6 puzzles a page, then solutions ---
foreach(pair "7;4" "6;2")
    list(GET pair 0 count)
    list(GET pair 1 pages)
    set(pdf "${WORK_DIR}/sheet-${count}.pdf")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "${MILLET_GEN}" --level easy-plus --seed 3 --count ${count} --pdf "${pdf}"
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT (rc EQUAL 0 AND out STREQUAL "" AND err STREQUAL ""))
        fail("--pdf succeeds quietly without a display: ${rc} '${out}' '${err}'")
    endif()
    file(READ "${pdf}" head LIMIT 5 HEX)
    if(NOT (head STREQUAL "255044462d"))
        fail("the sheet starts with %PDF-, got '${head}'")
    endif()
    file(STRINGS "${pdf}" page_objects REGEX "/Type /Page([^s]|$)")
    list(LENGTH page_objects n)
    if(NOT (n EQUAL pages))
        fail("${pages} pages for ${count} puzzles, got ${n}")
    endif()
    if(PDFINFO)
        execute_process(COMMAND "${PDFINFO}" "${pdf}" OUTPUT_VARIABLE info RESULT_VARIABLE rc)
        if(NOT (rc EQUAL 0 AND info MATCHES "Pages: +${pages}\n" AND info MATCHES "\\(A4\\)"))
            fail("pdfinfo reads ${pages} A4 pages, got '${info}'")
        endif()
    endif()
endforeach()
folder_names("${WORK_DIR}" names)
if(NOT (names STREQUAL "qbx-easy;qbx-easy-plus;sheet-6.pdf;sheet-7.pdf"))
    fail("only the two sheets beside the folders, got '${names}'")
endif()

# --- Rating: one easy puzzle, one only easy-plus finishes, one neither, and a
# malformed line that is reported by number while the run goes on ---
set(easy_puzzle "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..")
set(plus_puzzle "..61.73..8...2...9.2..6..1.4.9...7.8.82...59.1.3...2.6.3..5..8.6...3...2..84.21..")
string(REPEAT "0" 81 zeros)
string(REPEAT "." 81 dots)
file(WRITE "${WORK_DIR}/rate.txt" "${easy_puzzle}\n${plus_puzzle}\n${zeros}\n123\n")
execute_process(COMMAND "${MILLET_GEN}" --rate INPUT_FILE "${WORK_DIR}/rate.txt"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT (rc EQUAL 1))
    fail("--rate exits 1 after a malformed line, got ${rc}")
endif()
if(NOT (err STREQUAL "millet-gen: line 4: expected 81 characters, got 3\n"))
    fail("one message naming line 4, got '${err}'")
endif()
string(REGEX MATCHALL "[^\n]+" rated "${out}")
list(LENGTH rated n)
if(NOT (n EQUAL 3))
    fail("three rating lines, got '${out}'")
endif()
list(GET rated 0 r0)
list(GET rated 1 r1)
list(GET rated 2 r2)
set(counts "boxes=[0-9]+ naked=[0-9]+ rows=[0-9]+ columns=[0-9]+")
string(REPLACE "." "[.]" easy_pattern "${easy_puzzle}")
string(REPLACE "." "[.]" plus_pattern "${plus_puzzle}")
# 48 empty cells, all filled by box hidden singles.
if(NOT (r0 MATCHES "^${easy_pattern} easy=yes boxes=48 easy-plus=yes ${counts}$"))
    fail("the easy puzzle finished by both levels, got '${r0}'")
endif()
if(NOT (r1 MATCHES "^${plus_pattern} easy=no boxes=[0-9]+ easy-plus=yes ${counts}$"))
    fail("the puzzle only easy-plus finishes, got '${r1}'")
endif()
if(NOT (r2 STREQUAL "${dots} easy=no boxes=0 easy-plus=no boxes=0 naked=0 rows=0 columns=0"))
    fail("the empty puzzle finished by neither, got '${r2}'")
endif()
execute_process(COMMAND "${MILLET_GEN}" --rate --stats INPUT_FILE "${WORK_DIR}/rate.txt"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT (err MATCHES "line 4: [^\n]+\npuzzles: 3\nmalformed lines: 1\nseconds: [0-9.]+\npuzzles per second: [0-9.]+\n$"))
    fail("rating statistics, got '${err}'")
endif()

# --- Statistics: five lines on standard error after the run ---
run_gen(out err rc --count 5 --seed 1 --stats --jobs 2)
if(NOT (rc EQUAL 0))
    fail("--stats exits 0")
endif()
if(NOT (err MATCHES "^puzzles: 5\ncreate attempts: [1-9][0-9]*\nsolution-grid attempts: [1-9][0-9]*\nseconds: [0-9]+\\.[0-9]+\npuzzles per second: [0-9]+\\.[0-9]\n$"))
    fail("the statistics' five lines, got '${err}'")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines n)
if(NOT (n EQUAL 5))
    fail("--stats leaves the puzzles on standard output")
endif()

# --- Errors: status 2, nothing on standard output, one line naming the
# problem, and no file left behind. Each case is "arguments|named", the
# arguments separated by commas ---
file(MAKE_DIRECTORY "${WORK_DIR}/errors")
file(WRITE "${WORK_DIR}/errors/plain" "x")
set(E "${WORK_DIR}/errors")
set(bad_cases
    "--level,hard|hard" "--count,many|many" "--seed,-4|-4" "--frobnicate|--frobnicate" "--count|--count"
    "--count,0|--count" "--count,10000001|10000001" "--jobs,0|--jobs" "--jobs,x|x" "--format,csv|csv"
    "--format,qbx|--format qbx" "--output,${E}|--output" "--rate,--count,3|--count"
    "--pdf,${E}/s.pdf,--solution|--solution" "--pdf,${E}/s.pdf,--count,20000|20000"
    "--format,qbx,--output,${E}/missing|${E}/missing"
    "--format,qbx,--output,${E}/plain|${E}/plain"
    "--pdf,${E}/missing/s.pdf|${E}/missing/s.pdf"
    "--pdf,${E}|${E}")
foreach(case IN LISTS bad_cases)
    string(REPLACE "," ";" case "${case}")
    string(REPLACE "|" ";" parts "${case}")
    list(POP_BACK parts named)
    run_gen(out err rc ${parts} --seed 1)
    if(NOT (rc EQUAL 2))
        fail("exit status 2 for '${parts}', got ${rc}")
    endif()
    if(NOT (out STREQUAL ""))
        fail("no output for '${parts}'")
    endif()
    if(NOT (err MATCHES "^millet-gen: [^\n]+\n$"))
        fail("one line on standard error for '${parts}', got '${err}'")
    endif()
    string(FIND "${err}" "${named}" at)
    if(at EQUAL -1)
        fail("the message for '${parts}' names '${named}', got '${err}'")
    endif()
    folder_names("${E}" names)
    if(NOT (names STREQUAL "plain"))
        fail("nothing left behind by '${parts}', got '${names}'")
    endif()
endforeach()

# A puzzle file that cannot be written part way through the run (a folder
# stands in its place): status 2 naming it; the files before it are whole and
# no temporary file is left.
file(MAKE_DIRECTORY "${WORK_DIR}/blocked/easy-2.qbx")
run_gen(out err rc --seed 1 --count 4 --jobs 1 --format qbx --output "${WORK_DIR}/blocked")
if(NOT (rc EQUAL 2 AND err MATCHES "^millet-gen: [^\n]*easy-2\\.qbx[^\n]*\n$"))
    fail("status 2 and a line naming easy-2.qbx, got ${rc} '${err}'")
endif()
folder_names("${WORK_DIR}/blocked" names)
if(NOT (names STREQUAL "easy-1.qbx;easy-2.qbx"))
    fail("only the whole file before the failure, got '${names}'")
endif()
file(READ "${WORK_DIR}/blocked/easy-1.qbx" whole HEX)
string(LENGTH "${whole}" size)
if(NOT (whole MATCHES "^310d0a" AND size GREATER 1000))
    fail("easy-1.qbx is complete")
endif()

# Standard output that cannot take the lines.
if(EXISTS /dev/full)
    execute_process(COMMAND "${MILLET_GEN}" --seed 1 --count 50 OUTPUT_FILE /dev/full
        ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT (rc EQUAL 2 AND err STREQUAL "millet-gen: error writing to standard output\n"))
        fail("status 2 and one line when standard output is full, got ${rc} '${err}'")
    endif()
    execute_process(COMMAND "${MILLET_GEN}" --help OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT (rc EQUAL 2 AND err STREQUAL "millet-gen: error writing to standard output\n"))
        fail("status 2 and one line when the usage cannot be written, got ${rc} '${err}'")
    endif()
endif()

# A pipe where a file is to be written: refused with status 2, and the pipe
# stays a pipe (a file renamed over it would replace it).
find_program(MKFIFO mkfifo)
if(MKFIFO)
    file(MAKE_DIRECTORY "${WORK_DIR}/pipes")
    execute_process(COMMAND "${MKFIFO}" "${WORK_DIR}/pipes/sheet.pdf" "${WORK_DIR}/pipes/easy-1.qbx")
    foreach(args IN ITEMS "--pdf;${WORK_DIR}/pipes/sheet.pdf" "--format;qbx;--output;${WORK_DIR}/pipes")
        execute_process(COMMAND "${MILLET_GEN}" --seed 1 --count 1 ${args}
            OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
        if(NOT (rc EQUAL 2 AND err MATCHES "^millet-gen: [^\n]*not a regular file\n$"))
            fail("status 2 and one line for a pipe in place of the file (${args}), got ${rc} '${err}'")
        endif()
    endforeach()
    foreach(name IN ITEMS sheet.pdf easy-1.qbx)
        execute_process(COMMAND test -p "${WORK_DIR}/pipes/${name}" RESULT_VARIABLE rc)
        if(NOT (rc EQUAL 0))
            fail("${name} is still a pipe")
        endif()
    endforeach()
    folder_names("${WORK_DIR}/pipes" names)
    if(NOT (names STREQUAL "easy-1.qbx;sheet.pdf"))
        fail("nothing left beside the pipes, got '${names}'")
    endif()
endif()

# The sheet needs no display: one that is named but cannot be reached does not
# stop it.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=QT_QPA_PLATFORM DISPLAY=:77 WAYLAND_DISPLAY=no-such-display
        "${MILLET_GEN}" --seed 1 --count 1 --pdf "${WORK_DIR}/unreachable.pdf"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT (rc EQUAL 0 AND EXISTS "${WORK_DIR}/unreachable.pdf"))
    fail("the sheet is written with an unreachable display, got ${rc} '${err}'")
endif()
