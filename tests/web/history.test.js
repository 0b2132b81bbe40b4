// The list of the last hands' export button: it downloads the history's JSON
// lines, the same lines `ambrell --export-history` writes for that history,
// which the native verifier accepts; with no hand kept it says so and
// downloads nothing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { freshProfiles, GamePage, waitFor, sleep, STARTED, ENDED, playByClicks, openTheList } = require('./game');

const profiles = freshProfiles(test);

const NO_HISTORY_TOAST = '아직 저장된 대국 기록이 없습니다.';
// Frames in the page's history file (a magic and a format byte, then per
// hand a u32 length, the record and a 4-byte checksum).
const FRAMES_IN_HISTORY = `(() => {
  const p = '/data/uAmbrell.hist';
  if (!FS.analyzePath(p).exists) return 0;
  const b = FS.readFile(p);
  let n = 0;
  for (let at = 5; at + 8 <= b.length; ++n) at += 8 + (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24));
  return n;
})()`;
const EXPORT_FILE = 'ambrell-history.jsonl';
// A window with a bar beside the game.
const WIDE = { width: 900, height: 960 };
const SIM = () => path.join(process.env.AMBRELL_ROOT, 'build/tools/ambrell-sim/ambrell-sim');
const GAME = () => path.join(process.env.AMBRELL_ROOT, 'build/app/ambrell');

// Downloads of the test's profile land in a fresh folder, which is returned.
async function downloadsTo(game) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ambrell-downloads-'));
  const cdp = await game.page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: dir, browserContextId: profiles.current.id, eventsEnabled: true,
  });
  return dir;
}

// From the table, through its menu, the lobby and its row "지난 판 보기", to
// the list; taps its "내보내기" button.
async function tapExportInTheList(game) {
  await openTheList(game);
  await game.tap(468, 918);
}

// The history's export, downloaded through the list's button; returns the file.
async function exportThroughList(game, dir) {
  await tapExportInTheList(game);
  const file = path.join(dir, EXPORT_FILE);
  await waitFor('the downloaded export', () => fs.existsSync(file) && fs.statSync(file).size > 0, 10000, 50);
  return file;
}

test('the list\'s export button downloads the history\'s lines as the desktop export writes them', async () => {
  // A history of three hands as the simulator keeps it, put in the page's data.
  const sim = fs.mkdtempSync(path.join(os.tmpdir(), 'ambrell-sim-'));
  execFileSync(SIM(), ['--dir', sim, '--time', '1767225600', '--hands', '3', '--history']);
  const history = fs.readFileSync(path.join(sim, 'uAmbrell.hist'));
  const desktop = path.join(sim, 'export.jsonl');
  execFileSync(GAME(), ['--export-history', desktop, '--data-dir', sim]);
  const game = await GamePage.open(profiles.current);
  await game.titleReady();
  const dir = await downloadsTo(game);
  await game.page.evaluate((bytes) => FS.writeFile('/data/uAmbrell.hist', new Uint8Array(bytes)), Array.from(history));
  await game.tap(270, 600);
  await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
  const file = await exportThroughList(game, dir);
  await waitFor('the whole export', () => fs.statSync(file).size === fs.statSync(desktop).size, 10000, 50);
  assert.deepStrictEqual(fs.readFileSync(file), fs.readFileSync(desktop));
  assert.deepStrictEqual(fs.readdirSync(dir), [EXPORT_FILE], 'one file, under the export\'s name');
  const lines = execFileSync(SIM(), ['--verify', file], { encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
  assert.deepStrictEqual(lines.filter((l) => 'hand' in l).map((l) => l.ok), [true, true, true]);
  await game.screen(process.env.AMBRELL_WEB_SHOTS && `${process.env.AMBRELL_WEB_SHOTS}/review-list-export.png`);
  assert.deepStrictEqual(game.errors, []);
  fs.rmSync(dir, { recursive: true });
  fs.rmSync(sim, { recursive: true });
});

test('before the game has kept a hand the export button says there is none and downloads nothing', async () => {
  const game = await GamePage.open(profiles.current);
  await game.titleReady();
  const dir = await downloadsTo(game);
  await game.tap(270, 600);
  await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
  assert.strictEqual(await game.peek("FS.analyzePath('/data/uAmbrell.hist').exists"), false);
  const toast = game.waitToast(NO_HISTORY_TOAST);
  await tapExportInTheList(game);
  await toast;
  await sleep(500);
  assert.deepStrictEqual(fs.readdirSync(dir), []);
  assert.deepStrictEqual(game.errors, []);
  fs.rmSync(dir, { recursive: true });
});

// Hands played in the page go into its history; downloaded, the native
// verifier replays them and finds every one as it was played (AMBRELL_WEB_HANDS
// hands, one unless said).
test('hands played in the page are kept in the history and verify with the native verifier', async (t) => {
  const hands = Number(process.env.AMBRELL_WEB_HANDS || 1);
  const game = await GamePage.open(profiles.current, '', WIDE);
  await game.titleReady();
  const dir = await downloadsTo(game);
  await game.tap(270, 600);
  await waitFor('the first hand', () => game.linesStarting(STARTED).length > 0, 20000);
  await playByClicks(game, () => game.linesStarting(ENDED).length >= hands, 200000 * hands);
  // The last hand's record follows its end on the console.
  await waitFor(`${hands} hands in the history`, async () => (await game.peek(FRAMES_IN_HISTORY)) >= hands, 10000, 50);
  const file = await exportThroughList(game, dir);
  const sim = path.join(process.env.AMBRELL_ROOT, 'build/tools/ambrell-sim/ambrell-sim');
  const lines = execFileSync(sim, ['--verify', file], { encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
  const verdicts = lines.filter((l) => 'hand' in l);
  // A nagari's next hand starts without a popup to wait on, so one more hand
  // may have been recorded.
  assert.ok(verdicts.length >= hands, `${verdicts.length} hands in the history`);
  assert.deepStrictEqual(verdicts.map((v) => v.hand), Array.from({ length: verdicts.length }, (_, i) => i + 1),
    'every hand played, numbered from 1, once');
  for (const v of verdicts) assert.strictEqual(v.ok, true, JSON.stringify(v));
  const summary = lines[lines.length - 1];
  assert.strictEqual(summary.verified, verdicts.length, JSON.stringify(summary));
  t.diagnostic(`the verifier: ${JSON.stringify(summary)}`);
  assert.deepStrictEqual(game.errors, []);
  fs.rmSync(dir, { recursive: true });
});
