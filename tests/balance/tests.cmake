# Six minutes of the real game played by the bot: the milestones it reaches must lie in the
# ranges docs/balancing.md states (tools/report/milestone_ranges.json). Longer runs:
# gearstack simulate --hours 8 --strategy active|idle|returning --report DIR.
add_test(NAME balance.ShortActiveRunStaysInItsMilestoneRanges
  COMMAND sh -c "dir=$(mktemp -d) && $<TARGET_FILE:gearstack> simulate --hours 0.1 --strategy active --seed 1 --report $dir >/dev/null && /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/report/make_report.py --check $dir; rc=$?; rm -rf $dir; exit $rc")
set_tests_properties(balance.ShortActiveRunStaysInItsMilestoneRanges PROPERTIES TIMEOUT 300)
