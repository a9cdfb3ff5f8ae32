#!/bin/sh
# scripts/play and scripts/test take --jobs N and refuse a count that is not one, before they
# install, configure or build anything.
top=$1
status=0
for script in play test; do
    for count in abc 0 ''; do
        output=$("$top/scripts/$script" --jobs $count 2>&1)
        code=$?
        case "$code:$output" in
        "2:scripts/$script: --jobs wants a positive number") ;;
        *) echo "scripts/$script --jobs '$count': status $code, said: $output"; status=1 ;;
        esac
    done
done
"$top/scripts/test" --help | grep -q -- '--jobs N' || { echo "scripts/test --help has no --jobs"; status=1; }
exit $status
