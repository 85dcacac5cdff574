#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from the shipped files and a few
hostile cases. Run from the repository's root after a build (it reads a small
JPEG the headless program writes): python3 fuzz/make_seeds.py build"""
import base64
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def le32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def stage_pair(number):
    base = os.path.join(ROOT, "assets", "stages", "Maze_%02d" % number)
    maze = open(base + ".txt", "rb").read()
    color = open(base + "_Color.txt", "rb").read()
    return maze, color


def stage_input(maze, color):
    return struct.pack("<I", len(maze)) + maze + color


def stages():
    for number in (1, 2, 37, 100, 250, 400):
        maze, color = stage_pair(number)
        for target in ("stage_file", "editor_file"):
            put(target, "stage_%03d" % number, stage_input(maze, color))
    maze, color = stage_pair(37)
    hostile = {
        "truncated_half": stage_input(maze[: len(maze) // 2], color),
        "cell_count_huge": stage_input(maze[:28] + le32(0x7FFFFFFF) + maze[32:], color),
        "line_count_negative": stage_input(maze[:28] + maze[28:32] + maze[32:40] + le32(-1) + maze[44:], color),
        "colour_indices_outside": stage_input(maze, b"\0" + le32(3) + struct.pack("<HHH", 0xFFFF, 5, 5)),
        "colour_count_huge": stage_input(maze, b"\0" + le32(0x7FFFFFFF) + b"\1\0"),
        "nothing": b"",
    }
    for name, data in hostile.items():
        for target in ("stage_file", "editor_file"):
            put(target, name, data)


def state_files():
    names = ["Game.txt", "Bonus.txt", "Option.txt", "LogIn.txt", "root_S.txt", "Cloud.txt", "id.txt", "Terms.txt"]
    sel = {n: bytes([i]) for i, n in enumerate(names)}
    stars = bytes([3] * 36 + [0] * 364)
    put("state_files", "game_stage_37", sel["Game.txt"] + le32(37, 5, 37) + stars + le32(0))
    put("state_files", "game_hostile_values", sel["Game.txt"] + le32(9999, -5, 0) + bytes([200] * 400) + le32(-1))
    put("state_files", "game_short", sel["Game.txt"] + le32(12, 3))
    put("state_files", "bonus_date", sel["Bonus.txt"] + le32(2026, 6, 10))
    put("state_files", "bonus_hostile_date", sel["Bonus.txt"] + le32(-1, 13, 99))
    put("state_files", "option_korean_sound_on", sel["Option.txt"] + le32(0) + b"\1")
    put("state_files", "option_language_99", sel["Option.txt"] + le32(99) + b"\7")
    put("state_files", "login_on", sel["LogIn.txt"] + le32(1))
    put("state_files", "no_ad_odd", sel["root_S.txt"] + le32(-7))
    put("state_files", "cloud_date", sel["Cloud.txt"] + b"12/25/2026".ljust(128, b"\0"))
    put("state_files", "cloud_date_unterminated", sel["Cloud.txt"] + b"9" * 128)
    put("state_files", "uuid", sel["id.txt"] + b"U000001".ljust(13, b"\0"))
    put("state_files", "uuid_unterminated", sel["id.txt"] + b"X" * 13)
    put("state_files", "terms_agreed", sel["Terms.txt"] + le32(1))


def cloud_packets():
    def packet(stage, jewel, select, stars, review, no_ad, stated=None):
        data = le32(stage, jewel, select) + stars + le32(review, no_ad)
        size = len(data) if stated is None else stated
        return struct.pack("<HH", size & 0xFFFF, 0) + data

    put("cloud_packet", "snapshot_stage_37", packet(37, 5, 37, bytes([3] * 36 + [0] * 364), 0, 0))
    put("cloud_packet", "snapshot_hostile_values", packet(-3, -100, 5000, bytes([9] * 400), 7, 2))
    put("cloud_packet", "size_claims_more_than_sent", packet(2, 1, 2, bytes(400), 0, 0, stated=60000)[:40])
    put("cloud_packet", "header_only", struct.pack("<HH", 420, 0))


def text_tables():
    text = open(os.path.join(ROOT, "assets", "Text_Data.txt"), "rb").read()
    for lang in (0, 1, 13):
        put("text_table", "shipped_language_%02d" % lang, bytes([lang]) + text)
    put("text_table", "shipped_language_15", bytes([15]) + text)
    put("text_table", "truncated_mid_line", bytes([2]) + text[: len(text) // 3])
    put("text_table", "one_long_line", bytes([0]) + b"1\t" + b"x" * 5000 + b"\r\n")
    put("text_table", "tabs_only", bytes([4]) + b"\t" * 300)


def codec():
    for name, text in {
        "padding_then_more": "QQ==QUJD",
        "hello": "aGVsbG8=",
        "line_break_inside": "aGVs\nbG8=",
        "url_safe_characters": "a-b_c",
        "single_character": "Q",
    }.items():
        put("codec", name, text)
    put("codec", "binary", bytes(range(256)))


def config_documents():
    good = ('{"goldBonusPercent": 10, "adshowplaycount": 4, "allowautologin": true, "allowfbanNativead": false, '
            '"adbanner": [{"adlink_andro": "http:\\/\\/a.test\\/one", "adlink_ios": "ios", '
            '"adimgurl": "http://a.test/banner/one.png"}, {"adlink_andro": "", "adimgurl": "two.png"}]}')
    cases = {
        "two_banners": good,
        "trailing_bytes": good + "\r\n\x01tail",
        "not_an_array": '{"adbanner": {"adlink_andro": "x"}}',
        "zero_list": '{"adbanner":[' + ",".join(["0"] * 200) + "]}",
        "deep_nesting": '{"adbanner":' + "[" * 2000 + "}",
        "literal_backslash_slash": '{"adbanner":[{"adlink_andro":"' + "\\\\/" * 300 + '"}]}',
        "wrong_types": '{"goldBonusPercent": "10", "adshowplaycount": 4.5, "allowautologin": 1}',
    }
    for name, doc in cases.items():
        put("config_document", "document_" + name, b"\0" + doc.encode())
        put("config_document", "body_" + name, b"\1" + base64.b64encode(doc.encode()))
    put("config_document", "body_not_base64", b"\1<html>502 Bad Gateway</html>")


def cs_answers():
    cases = {
        "new_id": '{"result":100,"csid":"U000001"}',
        "gold": '{"result":200,"items":[["gold",30]]}',
        "noad_off": '{"result":200,"items":[["noad",0]]}',
        "nothing": '{"result":404}',
        "other_game": '{"result":999}',
        "trailing_bytes": '{"result":100,"csid":"U7"}\r\n\x01junk',
        "id_with_quote_and_backslash": '{"result":100,"csid":"a\\"b\\\\c"}',
        "items_wrong_shape": '{"result":200,"items":["gold",30]}',
        "deep_nesting": '{"items":' + "[" * 2000 + "}",
    }
    for name, doc in cases.items():
        put("cs_answer", "answer_" + name, b"\0" + doc.encode())
        put("cs_answer", "body_" + name, b"\1" + base64.b64encode(doc.encode()))


def png(width, height, rows=None):
    raw = b"".join(b"\0" + bytes([120, 40, 200] * width) for _ in range(height if rows is None else rows))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def pictures():
    put("picture_size", "png_4x4", png(4, 4))
    put("picture_size", "png_banner_420x97", png(420, 97))
    put("picture_size", "png_declares_16384x16384", png(16384, 16384, rows=2))
    put("picture_size", "png_declares_2049x1", png(2049, 1))
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "shot.jpg")
        subprocess.run([os.path.join(BUILD, "maze"), "--headless", "--frames", "2", "--size", "72x128",
                        "--data-dir", os.path.join(tmp, "data"), "--screenshot", shot],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        jpeg = open(shot, "rb").read()
    put("picture_size", "jpeg_72x128", jpeg)
    put("picture_size", "jpeg_cut_before_frame", jpeg[:20])


if __name__ == "__main__":
    stages()
    state_files()
    cloud_packets()
    text_tables()
    codec()
    config_documents()
    cs_answers()
    pictures()
