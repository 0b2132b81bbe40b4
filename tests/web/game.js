// Helpers of the browser tests: one headless Chromium, pages of the game
// with their console lines and errors, the canvas's rectangle, screenshots
// read in design units (540 x 960, origin bottom-left, y up) and taps
// through the rectangle the page fitted the canvas to.
'use strict';
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png');

const DESIGN_W = 540;
const DESIGN_H = 960;
const BASE_URL = process.env.AMBRELL_WEB_URL;

async function launch() {
  return puppeteer.launch({
    executablePath: process.env.AMBRELL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader'],
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it returns a truthy value or `ms` pass.
async function waitFor(what, probe, ms = 20000, every = 200) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(every);
  }
}

class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];   // console lines, in order
    this.errors = [];  // console errors and uncaught exceptions
    page.on('console', (m) => {
      this.lines.push(m.text());
      if (m.type() === 'error') this.errors.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(String(e.message || e)));
    this.downloaded = new Map();  // url -> bytes as served
    page.on('response', async (r) => {
      try {
        this.downloaded.set(r.url(), (await r.buffer()).length);
      } catch (e) {
        // a response without a body (a redirect)
      }
    });
  }

  // `where` is the browser or one of its contexts (contexts share no storage).
  static async open(where, query = '', viewport = { width: DESIGN_W, height: DESIGN_H }) {
    const page = await where.newPage();
    await page.setViewport(viewport);
    const game = new GamePage(page);
    await page.goto(BASE_URL + query);
    return game;
  }

  // Evaluates `expression` in the page without the user gesture that
  // page.evaluate grants (which would let the page start its audio).
  async peek(expression) {
    if (!this.cdp) this.cdp = await this.page.target().createCDPSession();
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(exceptionDetails.text);
    return result.value;
  }

  // The canvas's rectangle in page pixels.
  async rect() {
    return this.peek(`(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    })()`);
  }

  // A design position in page pixels.
  async toPage(x, y) {
    const r = await this.rect();
    return { x: r.left + (x * r.width) / DESIGN_W, y: r.top + ((DESIGN_H - y) * r.height) / DESIGN_H };
  }

  // The page as it is now, read in design units.
  async screen(path) {
    const r = await this.rect();
    const png = decodePng(Buffer.from(await this.page.screenshot(path ? { path } : {})));
    const at = (x, y) => png.at(r.left + ((x + 0.5) * r.width) / DESIGN_W, r.top + ((DESIGN_H - y - 0.5) * r.height) / DESIGN_H);
    return {
      at,
      // Pixels of [x0, x1] x [y0, y1] (design units, one sample a unit) whose darkest channel is >= floor.
      atLeast(floor, x0, x1, y0, y1) {
        let n = 0;
        for (let y = y0; y <= y1; ++y) for (let x = x0; x <= x1; ++x) n += Math.min(...at(x, y)) >= floor;
        return n;
      },
      brightest(x0, x1, y0, y1) {
        let m = 0;
        for (let y = y0; y <= y1; ++y) for (let x = x0; x <= x1; ++x) m = Math.max(m, ...at(x, y));
        return m;
      },
    };
  }

  // A finger's tap (on a page opened with a touch viewport).
  async touch(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  async tap(x, y) {
    const p = await this.toPage(x, y);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    await sleep(50);
    await this.page.mouse.up();
  }

  // Waits until the screen satisfies `predicate`; on a timeout the last
  // screen is kept (AMBRELL_WEB_SHOTS) for a person to look at.
  async waitScreen(what, predicate, ms = 20000) {
    try {
      return await waitFor(what, async () => predicate(await this.screen()), ms);
    } catch (e) {
      if (process.env.AMBRELL_WEB_SHOTS) {
        const name = what.replace(/[^a-z0-9]+/gi, '-');
        await this.screen(`${process.env.AMBRELL_WEB_SHOTS}/failed-${name}.png`);
      }
      throw e;
    }
  }

  // The title with its opening over: the title takes input 0.3 s after its
  // start text has popped in (the screen cannot tell that moment).
  async titleReady() {
    await this.waitScreen('the title', titleShows);
    await sleep(800);
  }

  // Console lines starting with `prefix`.
  linesStarting(prefix) {
    return this.lines.filter((l) => l.startsWith(prefix));
  }

  // Waits for a toast saying `text` over the canvas.
  async waitToast(text, ms = 10000) {
    await waitFor(`the toast ${JSON.stringify(text)}`, () => this.page.$$eval('#overlay .toast',
      (boxes, text) => boxes.some((b) => b.textContent === text), text), ms, 50);
  }

  // Waits until no flush of the page's store is in flight or waiting.
  async storeIdle(ms = 10000) {
    await waitFor('the store idle', () => this.peek('!Module.ambrellStore.inFlight && !Module.ambrellStore.again'), ms, 20);
  }
}

// The title's layout facts the offscreen screenshot test checks too: the
// green table where only the background shows, white text on the start
// text's row and the age notice's rows, nothing white between them.
const TABLE_SPOTS = [[20, 200], [520, 600], [270, 780], [60, 900], [100, 40]];
function titleShows(s) {
  for (const [x, y] of TABLE_SPOTS) {
    const [r, g, b] = s.at(x, y);
    if (!(g > r + 20 && g > b)) return false;
  }
  return s.atLeast(240, 150, 390, 270, 302) > 100 && s.atLeast(240, 100, 440, 440, 488) > 100 &&
    s.atLeast(200, 20, 520, 340, 360) === 0;
}

// The exit confirmation over the title: everything dimmed, the question in
// white, the two buttons at y 324.
function exitConfirmShows(s) {
  return s.brightest(20, 520, 362, 420) <= 60 && s.atLeast(240, 70, 470, 440, 472) > 150 &&
    s.brightest(130, 250, 310, 338) > 150 && s.brightest(290, 410, 310, 338) > 150;
}

const STARTED = 'ambrell: hand started ';
const ENDED = 'ambrell: hand ended ';

// The table: the hand's console lines, seat 0's hand and the questions'
// answers, and play by clicks.
// Seat 0's hand: seven 76-unit columns from x 4, touched in the middle of the row.
const HAND_COLUMNS = [0, 1, 2, 3, 4, 5, 6].map((i) => 4 + 76 * i + 38);
const HAND_Y = 100;
// One place inside every in-game question's answer: the single confirm
// button (x 196..344), the right one of two (280..428, stop), the right card
// of a choice (280..380 x 460..620).
const ANSWER = [330, 468];

// An in-game popup over the table: its light title band where the table is green.
function popupOpen(s) {
  return Math.min(...s.at(120, 650)) > 170;
}

// Every hand started has ended: the table is between two hands, where the
// result popup, a notice or the advert waits for its confirm button. The
// screen cannot always tell: the result popup's phrase is drawn at random and
// its letters may cover the spot popupOpen reads.
function betweenHands(game) {
  return game.linesStarting(ENDED).length >= game.linesStarting(STARTED).length;
}

// Plays by clicks until `done()`, answering every question and, between two
// hands, the popups' confirm buttons; returns the number of clicks.
async function playByClicks(game, done, ms = 150000) {
  const end = Date.now() + ms;
  let column = 0;
  let clicks = 0;
  while (!done()) {
    if (Date.now() > end) throw new Error('the hand did not end in time; lines: ' + game.linesStarting('ambrell: hand').join('\n'));
    const s = await game.screen();
    if (betweenHands(game) || popupOpen(s)) {
      await game.tap(...ANSWER);
    } else {
      await game.tap(HAND_COLUMNS[column], HAND_Y);
      column = (column + 1) % HAND_COLUMNS.length;
    }
    ++clicks;
    await sleep(250);
  }
  return clicks;
}

// The lobby and the list of the last hands: the grey margin left of their
// rows and the red title bar; the lobby has the list row's green icon at the
// top of its list, where the list has a row plate or nothing.
function menuShows(s) {
  const [r, g, b] = s.at(3, 480);
  const [br, bg] = s.at(270, 950);
  return Math.abs(r - g) < 12 && Math.abs(g - b) < 12 && r > 30 && r < 80 && br > bg + 60;
}
function lobbyShows(s) {
  const [r, g, b] = s.at(33, 260);
  return menuShows(s) && g > r + 60 && g > b + 40;
}

// From the table, through its menu button (pressed on the player's turn,
// every question over the table answered first) and the lobby's row
// "지난 판 보기", to the list of the last hands, ready for taps.
async function openTheList(game) {
  await waitFor('the lobby', async () => {
    const s = await game.screen();
    if (lobbyShows(s)) return true;
    await game.tap(...(popupOpen(s) && !menuShows(s) ? ANSWER : [270, 474]));
    await sleep(300);
    return false;
  }, 120000, 0);
  await sleep(800);
  await game.tap(270, 260);
  await game.waitScreen('the list of the last hands', (s) => menuShows(s) && !lobbyShows(s));
  await sleep(800);
}

// One browser for a test file and a fresh profile (storage, locks) for each of
// its tests: `profiles.current` is the running test's profile.
function freshProfiles(test) {
  const profiles = { browser: null, current: null };
  test.before(async () => { profiles.browser = await launch(); });
  test.after(async () => { await profiles.browser.close(); });
  test.beforeEach(async () => { profiles.current = await profiles.browser.createBrowserContext(); });
  test.afterEach(async () => {
    // A context closed while its service worker still installs leaves the
    // browser's connection unable to make the next context: let it finish.
    for (const page of await profiles.current.pages()) {
      await page.evaluate(() => Promise.race([
        navigator.serviceWorker ? navigator.serviceWorker.ready : Promise.resolve(),
        new Promise((resolve) => setTimeout(resolve, 3000)),
      ])).catch(() => {});
    }
    await profiles.current.close();
  });
  return profiles;
}

module.exports = {
  launch, freshProfiles, GamePage, waitFor, sleep, titleShows, exitConfirmShows, DESIGN_W, DESIGN_H,
  STARTED, ENDED, popupOpen, playByClicks, menuShows, lobbyShows, openTheList,
};
