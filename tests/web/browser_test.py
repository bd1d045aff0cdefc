#!/usr/bin/python3
"""The play page in headless Chromium, driven through Selenium, served from 127.0.0.1.

    tests/web/browser_test.py SITE_DIR TOOL [--screenshot PNG] [TEST ...]

SITE_DIR is the built site (build-web/site), TOOL the native pentad-tool the page's
decisions are compared with; a screenshot of a game in progress, with the engine's
reading shown, is written to PNG (default: screenshot.png beside SITE_DIR). Chromium and its
driver are found on PATH or through CHROMIUM and CHROMEDRIVER. The time figures checked
are the page's acceptance checks: ready within 5 s, the engine's reply within the time
per move, the page answering a script within 100 ms while the engine thinks.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from page_driver import serve, start_browser

SIZE = 20
STEP, MARGIN = 30, 34  # the board's drawing (web/board.js)
SITE = TOOL = SCREENSHOT = None

# A game of the engine against itself (the bench's game A, 16 stones): X to move.
GAME_A_16 = ('7,9 6,8 8,8 6,10 7,7 9,9 7,6 7,10 8,10 8,9 9,8 6,9 6,7 6,11 6,12 5,8').split()


def board_text(moves):
    """The board-file text of a move list ("x,y" strings), X moving first."""
    rows = [['-'] * SIZE for _ in range(SIZE)]
    for i, move in enumerate(moves):
        x, y = map(int, move.split(','))
        rows[y][x] = 'xo'[i % 2]
    return ''.join(''.join(r) + '\n' for r in rows)


def wait_until(condition, timeout=30, what='the condition'):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f'timed out waiting for {what}')
        time.sleep(0.05)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.base = serve(SITE)
        cls.driver, cls.profile = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profile, ignore_errors=True)

    # ---- helpers

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, moves=(), black='human', white='human', mode='nodes', seconds='2', budget='20000'):
        """A fresh page on the game of moves, with the players and the limit chosen."""
        d = self.driver
        d.get('about:blank')
        d.get(self.base + ('#m=' + ';'.join(moves) if moves else ''))
        wait_until(lambda: self.js('return window.pentad && window.pentad.readyMs'), what='the engine to be ready')
        for element, value in (('limit-mode', mode), ('limit-time', seconds), ('limit-nodes', budget),
                               ('player-1', black), ('player-2', white)):
            self.choose(element, value)

    def choose(self, element_id, value):
        """A choice in a select, as a person makes it (the hidden one of the two limits too)."""
        self.js('const s = document.getElementById(arguments[0]); s.value = arguments[1];'
                's.dispatchEvent(new Event("change"))', element_id, value)

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def board(self):
        return self.js('return window.pentad.boardText()')

    def stones(self):
        return self.js('return document.querySelectorAll("#board .stone").length')

    def pointer_at(self, x, y):
        """The pointer moved onto the intersection, wherever the board is drawn."""
        self.js('window.scrollTo(0, 0)')  # the whole board in view
        svg = self.driver.find_element(By.ID, 'board')
        scale = svg.rect['width'] / (2 * MARGIN + (SIZE - 1) * STEP)
        dx = (MARGIN + x * STEP) * scale - svg.rect['width'] / 2
        dy = (MARGIN + y * STEP) * scale - svg.rect['height'] / 2
        return ActionChains(self.driver).move_to_element_with_offset(svg, dx, dy)

    def click_cell(self, x, y):
        self.pointer_at(x, y).click().perform()

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def paste(self, text):
        area = self.driver.find_element(By.ID, 'position-text')
        self.js('arguments[0].value = arguments[1]', area, text)
        self.click('load')

    def wait_for_engine(self, stones, timeout=60):
        wait_until(lambda: self.stones() == stones and not self.js('return window.pentad.thinking()'),
                   timeout, f'the engine to play stone {stones}')

    # ---- the acceptance checks

    def test_engine_ready_within_5_s(self):
        self.open()
        ready_ms = self.js('return window.pentad.readyMs')
        print(f'\nengine ready {ready_ms:.0f} ms after loading', file=sys.stderr)
        self.assertLess(ready_ms, 5000)

    def test_a_click_gets_a_legal_reply_within_the_time_per_move(self):
        self.open(white='engine', mode='time', seconds='1')
        # Timed in the page: from the click to the reply's stone in the board's drawing.
        self.js("""
            const t = window.replyTimes = {};
            const board = document.getElementById('board');
            board.addEventListener('click', () => { t.click = performance.now(); }, {capture: true, once: true});
            new MutationObserver(() => {
              if (!t.drawn && board.querySelectorAll('.stone').length === 2) t.drawn = performance.now();
            }).observe(board, {childList: true, subtree: true});""")
        self.click_cell(9, 9)
        self.wait_for_engine(2, timeout=30)
        times = self.js('return window.replyTimes')
        elapsed_ms = times['drawn'] - times['click']
        print(f"\nreply drawn {elapsed_ms:.0f} ms after the click; engine {self.text('an-time')}, limit {self.text('an-limit')}",
              file=sys.stderr)
        self.assertLess(elapsed_ms, 1000, 'the reply is drawn within the 1 s per move')
        moves = self.js('return window.pentad.moves()')
        self.assertEqual(moves[0], 9 * SIZE + 9)
        self.assertNotEqual(moves[1], moves[0])
        self.assertTrue(0 <= moves[1] < SIZE * SIZE)
        for field in ('an-move', 'an-score', 'an-nodes', 'an-time', 'an-limit', 'an-book', 'an-command'):
            self.assertTrue(self.text(field), field)
        x, y = moves[1] % SIZE, moves[1] // SIZE
        self.assertTrue(self.text('an-move').startswith(f'{x},{y} (White, move 2)'))
        self.assertIn('--turn-time 1', self.text('an-command'))

    def test_the_page_answers_while_the_engine_thinks_and_stop_keeps_the_position(self):
        self.open(moves=GAME_A_16, black='human', white='human', mode='nodes', budget='2000000')
        before = self.board()
        self.click('engine-move')
        wait_until(lambda: self.js('return window.pentad.thinking()'), what='the engine to think')
        round_trips = []
        for _ in range(5):
            start = time.perf_counter()
            self.js('return document.getElementById("status").textContent')
            round_trips.append((time.perf_counter() - start) * 1000)
        self.assertTrue(self.js('return window.pentad.thinking()'), 'still thinking after the measurements')
        round_trips.sort()
        print(f'\nscript round trips while thinking: {", ".join(f"{t:.1f}" for t in round_trips)} ms', file=sys.stderr)
        self.assertLess(round_trips[2], 100)
        self.click('stop')
        wait_until(lambda: not self.js('return window.pentad.thinking()'), what='the search to stop')
        self.assertEqual(self.board(), before)
        self.assertEqual(self.text('status'), 'Black to move.')
        # The fresh engine after the stop answers the next request.
        self.choose('limit-nodes', '20000')
        self.click('engine-move')
        self.wait_for_engine(len(GAME_A_16) + 1)

    def test_a_scripted_game_ends_with_the_five_highlighted_and_the_result(self):
        self.open()
        for x in range(5, 10):
            self.click_cell(x, 5)
            if x < 9:
                self.click_cell(x, 6)
        wait_until(lambda: self.stones() == 9, what='nine stones')
        rings = self.js('return [...document.querySelectorAll("#board .win-ring")].map(e => +e.dataset.cell)')
        self.assertEqual(sorted(rings), [5 * SIZE + x for x in range(5, 10)])
        self.assertEqual(self.text('status'), 'Black wins with five in a row at move 9.')
        self.click_cell(12, 12)  # the game is over: no more stones
        self.assertEqual(self.stones(), 9)

    def test_take_back_and_redo_restore_the_exact_positions(self):
        moves = GAME_A_16[:6]
        self.open(moves=moves)
        for n in range(len(moves), 0, -1):
            self.assertEqual(self.board(), board_text(moves[:n]))
            self.click('undo')
        self.assertEqual(self.board(), board_text([]))
        for n in range(1, len(moves) + 1):
            self.click('redo')
            self.assertEqual(self.board(), board_text(moves[:n]))
        # The address keeps the position and what can be redone.
        self.click('undo')
        self.click('undo')
        self.driver.refresh()
        wait_until(lambda: self.js('return window.pentad && window.pentad.readyMs'), what='the reload')
        self.assertEqual(self.board(), board_text(moves[:4]))
        self.click('redo')
        self.assertEqual(self.board(), board_text(moves[:5]))
        # Against the engine, take back returns to the person's previous turn, redo to the next.
        self.click('redo')
        Select(self.driver.find_element(By.ID, 'player-2')).select_by_value('engine')
        self.click('undo')
        self.assertEqual(self.board(), board_text(moves[:4]))
        self.click('redo')
        self.assertEqual(self.board(), board_text(moves[:6]))

    def test_a_pasted_position_gets_the_move_of_pentad_tool_think(self):
        # Every brain the tool has is offered, and decides as the tool does.
        help_text = subprocess.run([TOOL, 'think', '--help'], capture_output=True, text=True).stdout
        brains = ['exact'] + (['strong'] if '--strong' in help_text else [])
        self.open(mode='nodes', budget='20000')
        offered = self.js('return [...document.getElementById("brain").options].map(o => o.value)')
        self.assertEqual(offered, brains)
        text = board_text(GAME_A_16[:15])  # O to move
        for brain in brains:
            with self.subTest(brain=brain):
                self.choose('brain', brain)
                self.paste(text)
                self.assertEqual(self.board(), text)
                self.click('engine-move')
                self.wait_for_engine(16)
                page_move = self.js('return window.pentad.moves()')[-1]
                command = self.text('an-command').split()
                self.assertEqual(command[:3], ['pentad-tool', 'think', 'board.txt'])
                self.assertIn('--seed', command)
                self.assertIn('--date', command)
                with tempfile.NamedTemporaryFile('w', suffix='.txt') as board:
                    board.write(text)
                    board.flush()
                    native = json.loads(subprocess.run([TOOL, 'think', board.name] + command[3:], check=True,
                                                       capture_output=True, text=True).stdout)
                self.assertEqual(page_move, native['move'])
                self.assertEqual(self.text('an-nodes'), f'{native["nodes"]:,}')
                self.assertGreater(native['nodes'], 0, 'the position is searched')

    def test_a_bad_pasted_position_gets_a_message_and_leaves_the_game(self):
        self.open(moves=GAME_A_16[:4])
        before, address = self.board(), self.js('return location.hash')
        rows = board_text([]).splitlines()
        for text, message in ((('\n'.join(rows[:3] + ['-' * 19] + rows[4:])), 'Row 3 of the board has 19 cells'),
                              ('9,9 10,10 9,9', 'Move 3 (9,9) is on a cell already taken'),
                              ('', 'Nothing to load')):
            with self.subTest(message=message):
                self.paste(text)
                self.assertIn(message, self.text('message'))
                self.assertIn('The game is unchanged.', self.text('message'))
                self.assertEqual(self.board(), before)
                self.assertEqual(self.js('return location.hash'), address)

    def test_zz_screenshot_of_a_game_in_progress(self):
        self.open(moves=GAME_A_16[:15], white='engine', mode='nodes', budget='20000')  # the engine to move
        self.click('show-reading')
        self.wait_for_engine(16)
        wait_until(lambda: self.js('return document.querySelectorAll("#board .heat").length > 0'), what='the reading')
        self.pointer_at(5, 7).perform()
        wait_until(lambda: 'cell' in self.text('cell-info'), what='the cell reading')
        self.driver.save_screenshot(SCREENSHOT)
        print(f'\nscreenshot: {SCREENSHOT}', file=sys.stderr)
        self.assertTrue(os.path.getsize(SCREENSHOT) > 0)


if __name__ == '__main__':
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('site', help='the built site folder (build-web/site)')
    parser.add_argument('tool', help='the native pentad-tool')
    parser.add_argument('--screenshot', help='where the screenshot goes (default: beside the site folder)')
    args, rest = parser.parse_known_args()
    SITE, TOOL = os.path.abspath(args.site), os.path.abspath(args.tool)
    SCREENSHOT = os.path.abspath(args.screenshot or os.path.join(os.path.dirname(SITE), 'screenshot.png'))
    result = unittest.main(argv=[sys.argv[0], '-v'] + rest, exit=False).result
    failed = len(result.failures) + len(result.errors) + len(result.unexpectedSuccesses)
    print(f'browser: {result.testsRun - failed - len(result.skipped)} passed, {failed} failed')
    sys.exit(0 if result.wasSuccessful() else 1)
