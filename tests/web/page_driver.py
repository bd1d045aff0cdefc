"""Headless Chromium through Selenium and a static server on 127.0.0.1, for the page's
tests (tests/web/browser_test.py) and measurements (tools/web_measure.py).

Chromium and its driver are found on PATH or through CHROMIUM and CHROMEDRIVER.
"""
import functools
import http.server
import os
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    """A server of the site folder on a free port of 127.0.0.1 and the page's address."""
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f'http://127.0.0.1:{server.server_port}/index.html'


def start_browser():
    """Headless Chromium with a fresh profile (removed by the caller) and no network of its own."""
    chromium = os.environ.get('CHROMIUM') or shutil.which('chromium') or shutil.which('chromium-browser')
    driver_path = os.environ.get('CHROMEDRIVER') or shutil.which('chromedriver')
    if not chromium or not driver_path:
        raise SystemExit('chromium and chromedriver are needed (tools/setup.sh test installs them)')
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    profile = tempfile.mkdtemp(prefix='pentad-chromium-')
    for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', f'--user-data-dir={profile}', '--window-size=1400,1000'):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
    return webdriver.Chrome(service=Service(driver_path), options=options), profile
