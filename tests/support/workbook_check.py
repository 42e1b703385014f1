#!/usr/bin/python3
"""Reads a workbook written by tallyer-cli --xlsx back with openpyxl and checks
it against the JSON (--json) of the same run.

    workbook_check.py BOOK.xlsx RUN.json

Checks that every figure equals the JSON's, counts are numbers, durations are
numbers of days shown [h]:mm, totals are SUM formulas whose cached values are
the sums, no other cell holds a formula (texts that look like formulas are
strings), colour cells are filled for the first 1,000 distinct colours only,
and the header row is frozen with a filter on the table. Prints what differs
and exits 1, or exits 0.
"""

import datetime
import json
import re
import sys

import openpyxl
from openpyxl.utils import get_column_letter

CELL_LIMIT = 32767
MAX_FILLS = 1000
TEAM = "チーム"
TOTAL = "合計"
DURATION_FORMAT = "[h]:mm"
SIGNED_DURATION_FORMAT = "+[h]:mm;-[h]:mm;[h]:mm"
RATE_FORMAT = "+0.0%;-0.0%;0.0%"
SUBTOTAL = "計"
CATEGORY_HEADINGS = {1: [], 2: ["色"], 3: ["色", "タイプ"], 4: ["内容"]}
PERCENT_FORMAT = "0.0%"
NO_SHARE = "\u2014"
ESCAPE = re.compile(r"_x([0-9A-Fa-f]{4})_")

failures = []


def fail(where, message):
    failures.append(f"{where}: {message}")


def shown(value):
    """A string cell as a spreadsheet shows it: the file format's escapes decoded."""
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), value)


def expected_text(text):
    """A JSON text as a cell holds it: NUL shown as U+FFFD, cut at the cell's limit."""
    return (text or "").replace("\0", "\ufffd")[:CELL_LIMIT]


def minutes_of(value):
    if isinstance(value, datetime.timedelta):
        return round(value.total_seconds() / 60)
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return round(value * 1440)
    return None


class Sheet:
    """A sheet read twice: formulas as written, and the values cached with them."""

    def __init__(self, book, values, name):
        self.name = name
        self.cells = book[name]
        self.values = values[name]
        self.formulas = set()

    def where(self, row, column):
        return f"{self.name}!{get_column_letter(column)}{row}"

    def text(self, row, column, want):
        cell = self.cells.cell(row, column)
        if want == "":
            if cell.value not in (None, ""):
                fail(self.where(row, column), f"expected an empty cell, got {cell.value!r}")
            return
        if cell.data_type != "s" or not isinstance(cell.value, str):
            fail(self.where(row, column), f"expected the string {want!r}, got {cell.value!r} ({cell.data_type})")
        elif shown(cell.value) != want:
            fail(self.where(row, column), f"expected {want[:80]!r}, got {shown(cell.value)[:80]!r}")

    def count(self, row, column, want):
        cell = self.cells.cell(row, column)
        if cell.data_type != "n" or cell.value != want:
            fail(self.where(row, column), f"expected the number {want}, got {cell.value!r} ({cell.data_type})")

    def duration(self, row, column, want):
        cell = self.cells.cell(row, column)
        if cell.number_format != DURATION_FORMAT:
            fail(self.where(row, column), f"number format {cell.number_format!r}, not {DURATION_FORMAT}")
        got = minutes_of(self.values.cell(row, column).value if cell.data_type == "f" else cell.value)
        if got != want:
            fail(self.where(row, column), f"expected {want} minutes, got {got} ({cell.value!r})")

    def total(self, row, column, cells, want, duration, function="SUM("):
        """A SUM (or SUBTOTAL(9,) formula over cells = (first row, first column, last row, last column)."""
        cell = self.cells.cell(row, column)
        self.formulas.add(cell.coordinate)
        first_row, first_column, last_row, last_column = cells
        if last_row < first_row or last_column < first_column:
            formula = "=0"
        else:
            first = f"{get_column_letter(first_column)}{first_row}"
            last = f"{get_column_letter(last_column)}{last_row}"
            formula = f"={function}{first})" if first == last else f"={function}{first}:{last})"
        if cell.data_type != "f" or cell.value != formula:
            fail(self.where(row, column), f"expected the formula {formula}, got {cell.value!r} ({cell.data_type})")
        cached = self.values.cell(row, column).value
        if duration:
            self.duration(row, column, want)
        elif cached != want:
            fail(self.where(row, column), f"cached value {cached!r}, expected {want}")

    def compared(self, row, time_column, compared_column, minutes, compared):
        """比較期間, then 差 and 増減率 as formulas over the row's cells."""
        self.duration(row, compared_column, compared)
        now = f"{get_column_letter(time_column)}{row}"
        then = f"{get_column_letter(compared_column)}{row}"
        for offset, formula, form, want in (
            (2, f"={now}-{then}", SIGNED_DURATION_FORMAT, minutes - compared),
            (3, f'=IF({then}=0,"",({now}-{then})/{then})', RATE_FORMAT,
             None if compared == 0 else (minutes - compared) / compared)):
            column = compared_column + offset - 1
            cell = self.cells.cell(row, column)
            self.formulas.add(cell.coordinate)
            if cell.data_type != "f" or cell.value != formula:
                fail(self.where(row, column), f"expected the formula {formula}, got {cell.value!r}")
            if cell.number_format != form:
                fail(self.where(row, column), f"number format {cell.number_format!r}, not {form}")
            cached = self.values.cell(row, column).value
            got = minutes_of(cached) if offset == 2 else cached
            if offset == 3 and want is None:
                if cached not in (None, ""):
                    fail(self.where(row, column), f"expected a blank rate, got {cached!r}")
            elif got is None or abs(got - want) > 1e-9:
                fail(self.where(row, column), f"cached value {cached!r}, expected {want}")

    def share(self, row, column, formula, want):
        """A share of available time: the formula, its cached value the JSON's utilisation."""
        cell = self.cells.cell(row, column)
        if want is None:
            self.text(row, column, NO_SHARE)
            return
        self.formulas.add(cell.coordinate)
        if cell.data_type != "f" or cell.value != formula:
            fail(self.where(row, column), f"expected the formula {formula}, got {cell.value!r}")
        if cell.number_format != PERCENT_FORMAT:
            fail(self.where(row, column), f"number format {cell.number_format!r}, not {PERCENT_FORMAT}")
        cached = self.values.cell(row, column).value
        if not isinstance(cached, (int, float)) or abs(cached - want) > 1e-12 * max(1.0, abs(want)):
            fail(self.where(row, column), f"cached share {cached!r}, expected {want!r}")

    def no_other_formulas(self):
        for row in self.cells.iter_rows():
            for cell in row:
                if cell.data_type == "f" and cell.coordinate not in self.formulas:
                    fail(f"{self.name}!{cell.coordinate}", f"holds the formula {cell.value!r}")

    def last_row(self):
        return self.cells.max_row


def colour_text(colour):
    return colour.lower()


def check_summary(sheet, run):
    mode = run["mode"]
    comparison = run.get("comparison")
    capacity = run.get("capacity")
    headings = ["メンバー"] + CATEGORY_HEADINGS[mode] + ["件数", "時間"]
    if capacity:
        headings += ["稼働可能時間", "稼働率"]
    if comparison:
        headings += ["比較期間", "差", "増減率"]
    categories = len(CATEGORY_HEADINGS[mode])
    cells = sheet.cells

    sheet.text(1, 1, "グループ名：" + expected_text(run["group"]))
    heading_row = None
    for row in range(1, min(cells.max_row, 40) + 1):
        if cells.cell(row, 1).value == "メンバー":
            heading_row = row
            break
    if heading_row is None:
        fail(sheet.name, "no column heading メンバー")
        return
    if not str(cells.cell(2, 1).value).startswith("期間："):
        fail(sheet.where(2, 1), f"expected the period, got {cells.cell(2, 1).value!r}")
    if run.get("options") is not None and not str(cells.cell(3, 1).value).startswith(f"集計モード：{mode}."):
        fail(sheet.where(3, 1), f"expected the mode in words, got {cells.cell(3, 1).value!r}")
    for row in range(3, heading_row):
        value = cells.cell(row, 1).value
        if value is not None and str(value).startswith("表示形式"):
            fail(sheet.where(row, 1), "the workbook shows no duration form")
    for i, heading in enumerate(headings):
        sheet.text(heading_row, 1 + i, heading)
    if cells.freeze_panes != f"A{heading_row + 1}":
        fail(sheet.name, f"frozen at {cells.freeze_panes}, expected below the column headings")

    def category_cells(entry):
        if mode == 2:
            return [("colour", entry["colour"])]
        if mode == 3:
            # A colour the type file does not name is named by its colour.
            return [("colour", entry["colour"]), ("text", entry["type"] or "名前のない色 " + entry["colour"])]
        if mode == 4:
            return [("text", entry["content"])]
        return []

    # (label, categories, count, minutes, compared minutes or None, rows a 計 line adds up,
    #  with capacity the member's JSON entry on the line that holds its share)
    rows = []
    for i, member in enumerate(run["members"]):
        label = expected_text(member["name"])
        lined = comparison["members"][i] if comparison else None
        if mode == 1:
            rows.append((label, [], member["count"], member["minutes"],
                         lined["minutes"] if lined else None, 0, member if capacity else None))
            continue
        if not member["rows"]:
            rows.append((label, [("text", "")] * categories, 0, 0, None, 0, None))
        for j, entry in enumerate(member["rows"]):
            rows.append((label, category_cells(entry), entry["count"], entry["minutes"],
                         lined["rows"][j]["minutes"] if lined else None, 0, None))
        if lined or capacity:
            rows.append((label, [("text", SUBTOTAL)], member["count"], member["minutes"],
                         lined["minutes"] if lined else None, max(1, len(member["rows"])),
                         member if capacity else None))
    member_rows = len(rows)
    for j, entry in enumerate(run.get("teamRows", [])):
        rows.append((TEAM, category_cells(entry), entry["count"], entry["minutes"],
                     comparison["teamRows"][j]["minutes"] if comparison else None, 0, None))

    count_column = 2 + categories
    time_column = 3 + categories
    available_column = time_column + 1
    share_column = time_column + 2
    compared_column = share_column + 1 if capacity else time_column + 1
    filled = []
    row = heading_row + 1
    for label, category, count, minutes, compared, subtotal, member in rows:
        sheet.text(row, 1, label)
        if subtotal:
            sheet.text(row, 2, SUBTOTAL)
            above = row - subtotal
            for column, want, duration in ((count_column, count, False), (time_column, minutes, True)):
                sheet.total(row, column, (above, column, row - 1, column), want, duration,
                            "SUBTOTAL(9,")
            if member is not None:
                sheet.duration(row, available_column, capacity["availableMinutes"])
                sheet.share(row, share_column,
                            f"={get_column_letter(time_column)}{row}/{get_column_letter(available_column)}{row}",
                            member["utilisation"])
            if compared is not None:
                sheet.total(row, compared_column, (above, compared_column, row - 1, compared_column),
                            compared, True, "SUBTOTAL(9,")
                sheet.compared(row, time_column, compared_column, minutes, compared)
            row += 1
            continue
        for i, (kind, value) in enumerate(category):
            column = 2 + i
            if kind == "text":
                sheet.text(row, column, expected_text(value))
                continue
            sheet.text(row, column, colour_text(value))
            fill = cells.cell(row, column).fill
            if value not in filled and len(filled) < MAX_FILLS:
                filled.append(value)
            if value in filled:
                want = "FF" + value[1:].upper()
                if fill.fill_type != "solid" or fill.fgColor.rgb != want:
                    fail(sheet.where(row, column), f"fill {fill.fill_type} {fill.fgColor.rgb}, expected {want}")
            elif fill.fill_type is not None:
                fail(sheet.where(row, column), f"the colour {value} is past the first {MAX_FILLS} and is filled")
        sheet.count(row, count_column, count)
        sheet.duration(row, time_column, minutes)
        if member is not None:
            sheet.duration(row, available_column, capacity["availableMinutes"])
            sheet.share(row, share_column,
                        f"={get_column_letter(time_column)}{row}/{get_column_letter(available_column)}{row}",
                        member["utilisation"])
        if compared is not None:
            sheet.compared(row, time_column, compared_column, minutes, compared)
        row += 1

    first, last = heading_row + 1, heading_row + member_rows
    sheet.text(row, 1, TOTAL)
    # With 計 lines the totals are SUBTOTALs, which leave them out.
    function = "SUBTOTAL(9," if comparison or (capacity and mode != 1) else "SUM("
    sheet.total(row, count_column, (first, count_column, last, count_column), run["totals"]["count"],
                duration=False, function=function)
    sheet.total(row, time_column, (first, time_column, last, time_column), run["totals"]["minutes"],
                duration=True, function=function)
    last_column = time_column
    if capacity:
        sheet.total(row, available_column, (first, available_column, last, available_column),
                    capacity["availableMinutes"] * len(run["members"]), duration=True)
        sheet.share(row, share_column,
                    f"={get_column_letter(time_column)}{row}/{get_column_letter(available_column)}{row}",
                    run["totals"]["utilisation"])
        last_column = share_column
    if comparison:
        then = comparison["totals"]["minutes"]
        sheet.total(row, compared_column, (first, compared_column, last, compared_column), then,
                    duration=True, function=function)
        sheet.compared(row, time_column, compared_column, run["totals"]["minutes"], then)
        last_column = compared_column + 2
    if sum(r[2] for r in rows[:member_rows] if not r[5]) != run["totals"]["count"]:
        fail(sheet.name, "the JSON's member rows do not add up to its totals")
    if cells.max_row != row:
        fail(sheet.name, f"{cells.max_row - row} rows after the totals")
    want_filter = f"A{heading_row}:{get_column_letter(last_column)}{max(last, heading_row)}"
    if cells.auto_filter.ref != want_filter:
        fail(sheet.name, f"filter on {cells.auto_filter.ref}, expected {want_filter}")


def category_label(key):
    if "content" in key:
        return expected_text(key["content"])
    if "type" in key:
        return key["type"] or "名前のない色 " + key["colour"]
    return key["colour"]


def check_periods(sheet, run):
    labels = [period["label"] for period in run["breakdown"]["periods"]]
    check_grid(sheet, run, run["breakdown"], labels)


def check_categories(sheet, run):
    """Sheet 分類別: every key of the JSON's grid, in its order."""
    labels = [category_label(key) for key in run["categories"]["keys"]]
    check_grid(sheet, run, run["categories"], labels)


def check_grid(sheet, run, breakdown, labels):
    """Members down, `labels` across, the minutes of `breakdown`'s cells."""
    units = len(labels)
    total_column = units + 2
    sheet.text(1, 1, "メンバー")
    for i, label in enumerate(labels):
        sheet.text(1, 2 + i, label)
    sheet.text(1, total_column, TOTAL)
    if sheet.cells.freeze_panes != "B2":
        fail(sheet.name, f"frozen at {sheet.cells.freeze_panes}, expected B2")

    members = run["members"]
    if len(breakdown["members"]) != len(members):
        fail(sheet.name, "the JSON's breakdown does not list the members")
        return
    row = 2
    for member, cells in zip(members, breakdown["members"]):
        sheet.text(row, 1, expected_text(member["name"]))
        for i, cell in enumerate(cells["cells"]):
            sheet.duration(row, 2 + i, cell["minutes"])
        sheet.total(row, total_column, (row, 2, row, units + 1),
                    sum(cell["minutes"] for cell in cells["cells"]), duration=True)
        if sum(cell["minutes"] for cell in cells["cells"]) != member["minutes"]:
            fail(sheet.where(row, 1), "the JSON's cells do not add up to the member's minutes")
        row += 1
    sheet.text(row, 1, TOTAL)
    for i, cell in enumerate(breakdown["totals"]):
        sheet.total(row, 2 + i, (2, 2 + i, row - 1, 2 + i), cell["minutes"], duration=True)
    sheet.total(row, total_column, (2, total_column, row - 1, total_column), run["totals"]["minutes"],
                duration=True)
    if sheet.cells.max_row != row:
        fail(sheet.name, f"{sheet.cells.max_row - row} rows after the totals")


def check_shares(sheet, run):
    """Sheet 稼働率: each cell the period sheet's over the available time written out."""
    breakdown = run["breakdown"]
    periods = breakdown["periods"]
    per_day = run["capacity"]["minutesPerDay"]
    members = len(run["members"])
    units = len(periods)
    total_column = units + 2
    sheet.text(1, 1, "メンバー")
    for i, period in enumerate(periods):
        sheet.text(1, 2 + i, period["label"])
    sheet.text(1, total_column, TOTAL)

    def formula(row, column, days, team):
        text = f"='期間別'!{get_column_letter(column)}{row}/({days * per_day}/1440"
        return text + (f"*{members})" if team and members != 1 else ")")

    row = 2
    for member, cells in zip(run["members"], breakdown["members"]):
        sheet.text(row, 1, expected_text(member["name"]))
        for i, cell in enumerate(cells["cells"]):
            sheet.share(row, 2 + i, formula(row, 2 + i, periods[i]["workingDays"], False), cell["utilisation"])
        sheet.share(row, total_column, formula(row, total_column, run["capacity"]["workingDays"], False),
                    member["utilisation"])
        row += 1
    sheet.text(row, 1, TOTAL)
    for i, cell in enumerate(breakdown["totals"]):
        sheet.share(row, 2 + i, formula(row, 2 + i, periods[i]["workingDays"], True), cell["utilisation"])
    sheet.share(row, total_column, formula(row, total_column, run["capacity"]["workingDays"], True),
                run["totals"]["utilisation"])
    if sheet.cells.max_row != row:
        fail(sheet.name, f"{sheet.cells.max_row - row} rows after the totals")


ENTRY_HEADINGS = ["メンバーキー", "メンバー", "開始", "終了", "分", "色", "タイプ", "内容", "仮登録", "月"]
DATE_TIME_FORMAT = "yyyy-mm-dd hh:mm:ss"


def check_entries(sheet, run):
    """Sheet 明細: a row per entry of the JSON, date-times and durations as numbers."""
    cells = sheet.cells
    for column, heading in enumerate(ENTRY_HEADINGS, start=1):
        sheet.text(1, column, heading)
    entries = run["entries"]
    if cells.freeze_panes != "A2":
        fail(sheet.name, f"frozen at {cells.freeze_panes}, expected A2")
    want_filter = f"A1:J{len(entries) + 1}"
    if cells.auto_filter.ref != want_filter:
        fail(sheet.name, f"filter on {cells.auto_filter.ref}, expected {want_filter}")
    total = 0
    for row, entry in enumerate(entries, start=2):
        sheet.text(row, 1, entry["member"])
        sheet.text(row, 2, entry["name"])
        for column, key in ((3, "start"), (4, "end")):
            cell = cells.cell(row, column)
            want = datetime.datetime.fromisoformat(entry[key])
            if cell.value != want or cell.number_format != DATE_TIME_FORMAT:
                fail(sheet.where(row, column),
                     f"{cell.value!r} shown {cell.number_format}, expected {want} as a date-time")
        sheet.duration(row, 5, entry["minutes"])
        total += minutes_of(cells.cell(row, 5).value) or 0
        sheet.text(row, 6, entry["colour"])
        sheet.text(row, 7, entry["type"] or "")
        sheet.text(row, 8, expected_text(entry["content"]))
        sheet.count(row, 9, 1 if entry["tentative"] else 0)
        sheet.text(row, 10, entry["month"])
    # A SUM over the minutes is the total, but under --no-overlap, whose
    # total counts overlapping time once.
    if not run["options"]["noOverlap"] and total != run["totals"]["minutes"]:
        fail(sheet.name, f"the minutes sum to {total}, expected {run['totals']['minutes']}")
    if sheet.last_row() != len(entries) + 1:
        fail(sheet.name, f"{sheet.last_row()} rows, expected {len(entries) + 1}")


def main():
    book_path, json_path = sys.argv[1], sys.argv[2]
    with open(json_path, encoding="utf-8") as f:
        run = json.load(f)
    book = openpyxl.load_workbook(book_path)
    values = openpyxl.load_workbook(book_path, data_only=True)
    names = ["集計"] + (["期間別"] if "breakdown" in run else [])
    names += ["稼働率"] if "breakdown" in run and "capacity" in run else []
    names += ["分類別"] if "categories" in run else []
    names += ["明細"] if "entries" in run else []
    if book.sheetnames != names:
        fail(book_path, f"sheets {book.sheetnames}, expected {names}")
    else:
        summary = Sheet(book, values, "集計")
        check_summary(summary, run)
        summary.no_other_formulas()
        if "breakdown" in run:
            periods = Sheet(book, values, "期間別")
            check_periods(periods, run)
            periods.no_other_formulas()
        if "breakdown" in run and "capacity" in run:
            shares = Sheet(book, values, "稼働率")
            check_shares(shares, run)
            shares.no_other_formulas()
        if "categories" in run:
            categories = Sheet(book, values, "分類別")
            check_categories(categories, run)
            categories.no_other_formulas()
        if "entries" in run:
            entries = Sheet(book, values, "明細")
            check_entries(entries, run)
            entries.no_other_formulas()
    for line in failures[:40]:
        print(line)
    if len(failures) > 40:
        print(f"... and {len(failures) - 40} more")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
