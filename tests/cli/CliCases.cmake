# The command-line host's cases that run on Linux and, through Wine, on
# Windows (tests/cli/RunCliCases.cmake): every option of run, dump, tables
# and sheet, with the paths in each form the platform takes. Each case runs
# in the work folder (or DIR below it), which holds a copy of the example
# jobs in job/ (job/tables with its sources in job/tables/src), a recorded
# program without extension, recorded-program, and the operator script
# actions.json; the cases run in this order and use what the earlier ones
# wrote.
#
# The arguments may name
#   @S@            the platform's separator: "/", on Windows "\"
#   @WORK@         the work folder, absolute: "/...", on Windows "Z:\..."
#   @WORK_SLASHED@ the same with "/" (on Windows "Z:/...")
#   @WORK_ROOTED@  the same from the root without a drive (on Windows "\...")
# COPY names pairs of files copied before the case runs, FILES files that must
# exist afterwards, ABSENT files that must not, SAME pairs of files with the
# same bytes; all of them relative to the work folder, with "/".

# run: where the programs go.
cli_case(NAME run-output-folder-absolute
  ARGS run job@S@bracket-mm.json --ui headless --output-folder @WORK@@S@out-absolute
  STATUS 0 OUTPUT "wrote [^\n]*out-absolute.bracket\\.S1P1\\.PRG"
  FILES out-absolute/bracket.S1P1.PRG out-absolute/bracket.S2P2.PRG ABSENT job/bracket.S1P1.PRG)
cli_case(NAME run-output-folder-slashed
  ARGS run job@S@bracket-mm.json --ui headless --output-folder @WORK_SLASHED@/out-slashed
  STATUS 0 FILES out-slashed/bracket.S1P1.PRG out-slashed/bracket.S2P2.PRG ABSENT job/bracket.S1P1.PRG)
cli_case(NAME run-output-folder-rooted
  ARGS run job@S@bracket-mm.json --ui headless --output-folder @WORK_ROOTED@@S@out-rooted
  STATUS 0 FILES out-rooted/bracket.S1P1.PRG ABSENT job/bracket.S1P1.PRG)
cli_case(NAME run-output-folder-relative-created
  ARGS run @WORK@@S@job@S@bracket-mm.json --ui headless --output-folder out@S@relative
  STATUS 0 FILES out/relative/bracket.S1P1.PRG out/relative/bracket.S2P2.PRG ABSENT job/bracket.S1P1.PRG)
cli_case(NAME run-beside-the-part-file
  ARGS run job@S@panel-inch.json --ui headless
  STATUS 0 OUTPUT "part file: [^\n]*job.panel\\.kvt" FILES job/panel.PRG)
cli_case(NAME run-job-from-standard-input DIR job STDIN job/bracket-mm.json
  ARGS run - --ui headless --output-folder out-stdin
  STATUS 0 FILES job/out-stdin/bracket.S1P1.PRG)
# run: what it reports and writes besides.
cli_case(NAME run-json
  ARGS run job@S@bracket-mm.json --ui headless --json --output-folder out-json
  STATUS 0 OUTPUT "\"exitStatus\": 0" FILES out-json/bracket.S2P2.PRG)
cli_case(NAME run-sheet
  ARGS run job@S@bracket-mm.json --ui headless --sheet --output-folder out-sheet
  STATUS 0 OUTPUT "wrote [^\n]*out-sheet.bracket\\.S2P2\\.html"
  FILES out-sheet/bracket.S1P1.html out-sheet/bracket.S2P2.html)
cli_case(NAME run-all-warnings
  ARGS run job@S@bracket-mm.json --ui headless --all-warnings --output-folder out-warnings
  STATUS 0 OUTPUT "maximum tonnage" FILES out-warnings/bracket.S2P2.PRG)
# run: an operator script whose folder button chooses each form of folder.
cli_case(NAME run-script-browses-folders
  ARGS run job@S@bracket-mm.json --ui script:@WORK@@S@actions.json
  STATUS 0 FILES browsed-native/bracket.S1P1.PRG browsed-slashed/bracket.S2P2.PRG ABSENT job/bracket.S1P1.PRG)
cli_case(NAME run-refuses-a-bad-operator-interface
  ARGS run job@S@bracket-mm.json --ui script:@WORK@@S@missing.json
  STATUS 2 OUTPUT "missing\\.json")

# dump
cli_case(NAME dump
  ARGS dump out-absolute@S@bracket.S1P1.PRG
  STATUS 0 OUTPUT "Size      844 bytes\nProblems  none")
cli_case(NAME dump-json
  ARGS dump --json @WORK@@S@out-absolute@S@bracket.S2P2.PRG
  STATUS 0 OUTPUT "\"header\": {")
cli_case(NAME dump-standard-input STDIN out-absolute/bracket.S1P1.PRG
  ARGS dump -
  STATUS 0 OUTPUT "File      standard input")

# tables
cli_case(NAME tables-build
  ARGS tables build job@S@tables@S@src@S@f_1.json -o @WORK@@S@f_1.built
  STATUS 0 FILES f_1.built SAME f_1.built job/tables/f_1)
cli_case(NAME tables-build-standard-input STDIN job/tables/src/f_2.json
  ARGS tables build - -o f_2.built
  STATUS 0 SAME f_2.built job/tables/f_2)
cli_case(NAME tables-dump
  ARGS tables dump @WORK_SLASHED@/job/tables/f_3
  STATUS 0 OUTPUT "Problems  none")
cli_case(NAME tables-dump-json
  ARGS tables dump --json job@S@tables@S@f_4
  STATUS 0 OUTPUT "\"tables\": \\[")
cli_case(NAME tables-dump-standard-input STDIN job/tables/f_1
  ARGS tables dump -
  STATUS 0 OUTPUT "springback angle")

# sheet
cli_case(NAME sheet-beside-the-program
  ARGS sheet out-absolute@S@bracket.S1P1.PRG --job job@S@bracket-mm.json
  STATUS 0 FILES out-absolute/bracket.S1P1.html)
cli_case(NAME sheet-of-a-program-without-extension-in-a-dotted-folder
  COPY recorded-program dotted.folder/program
  ARGS sheet @WORK@@S@dotted.folder@S@program
  STATUS 0 FILES dotted.folder/program.html ABSENT dotted.html)
cli_case(NAME sheet-to-a-file
  ARGS sheet @WORK@@S@out-absolute@S@bracket.S2P2.PRG -o @WORK_ROOTED@@S@second.html
  STATUS 0 FILES second.html)
cli_case(NAME sheet-to-standard-output
  ARGS sheet out-absolute@S@bracket.S2P2.PRG --job @WORK@@S@job@S@bracket-mm.json -o -
  STATUS 0 OUTPUT "<!DOCTYPE html>")

cli_case(NAME version ARGS --version STATUS 0 OUTPUT "ppdriver [0-9]")
