#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the commits of a range (default main..HEAD, a branch's own commits)
# against the rules of the README's "How to contribute": a subject of at
# most 72 characters, a blank line before the body, body lines of at most
# 72 characters (a line without a blank, such as an address, may be longer).
#   scripts/check-commits.sh              # this branch's commits
#   scripts/check-commits.sh HEAD~3..HEAD
set -euo pipefail
export LC_ALL=C.UTF-8 # lengths in characters
range="${1:-main..HEAD}"
limit=72
status=0
for commit in $(git rev-list --no-merges "$range"); do
  short="$(git rev-parse --short "$commit")"
  line_number=0
  while IFS= read -r line; do
    line_number=$((line_number + 1))
    length="${#line}"
    if [ "$line_number" -eq 1 ] && [ "$length" -gt "$limit" ]; then
      echo "$short: the subject has $length characters, more than $limit: $line"
      status=1
    elif [ "$line_number" -eq 2 ] && [ -n "$line" ]; then
      echo "$short: the second line is not blank: $line"
      status=1
    elif [ "$line_number" -gt 2 ] && [ "$length" -gt "$limit" ] && [[ "$line" == *" "* ]]; then
      echo "$short: body line $((line_number - 2)) has $length characters, more than $limit"
      status=1
    fi
  done < <(git log -1 --format=%B "$commit")
done
exit "$status"
