// Setup sheets in a real browser: generates the shipped examples with the
// command-line host, writes their sheets, opens each in Debian's chromium
// and checks the page through its DOM against `ppdriver dump --json` of the
// same program: one panel per step, every value shown equal to the file's
// field, the step at the machine's maximum highlighted, nothing fetched, no
// script; a job with hostile texts shows them as text. Screenshots go to the
// work folder.
//
// Usage: node check-sheets.mjs PPDRIVER SOURCE_DIR WORK_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require(path.join(path.dirname(new URL(import.meta.url).pathname), '../browser/node_modules/playwright-core'));

const [ppdriver, source, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(path.join(work, 'config'), { recursive: true });
const env = { ...process.env, XDG_CONFIG_HOME: path.join(work, 'config'), PPDRIVER_UI: 'headless' };

function run(args, options = {}) {
  return execFileSync(ppdriver, args, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], ...options });
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium is not on PATH (scripts/deps installs it)');
}

// Generates `job` into its own folder; returns the program paths written.
function generate(job, name) {
  const folder = path.join(work, name);
  const out = run(['run', job, '--ui', 'headless', '--output-folder', folder]);
  return [...out.matchAll(/wrote (\S+\.PRG)/g)].map((m) => m[1]);
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
after(() => browser.close());

// Opens a sheet; every request other than the page itself fails the test.
async function open(sheet) {
  const page = await browser.newPage({ viewport: { width: 900, height: 1200 } });
  const requests = [];
  page.on('request', (r) => { if (r.url() !== 'file://' + sheet) requests.push(r.url()); });
  await page.goto('file://' + sheet);
  return { page, requests };
}

// What a panel or the header shows for `field`, as text.
const shown = (root, field) => root.$$eval(`[data-field="${field}"]`, (cells) => cells.map((c) => c.textContent));

const stepFields = ['SequenceOrder', 'BendLength', 'FlangeLength', 'GaugeX1', 'GaugeX2', 'GaugeY1', 'GaugeY2',
                    'GaugeZ1', 'GaugeZ2', 'Y1', 'Y2', 'BendingSpeed', 'ReturnSpeed', 'CycleNo'];
const lengths = new Set(['BendLength', 'FlangeLength', 'GaugeX1', 'GaugeX2', 'GaugeY1', 'GaugeY2', 'GaugeZ1',
                         'GaugeZ2', 'Y1', 'Y2']);

async function checkSheet(program, job, inch, expectFlagged) {
  const dump = JSON.parse(run(['dump', program, '--json']));
  const sheet = program.replace(/\.PRG$/, '.html');
  run(['sheet', program, '--job', job, '-o', sheet]);
  const { page, requests } = await open(sheet);
  const header = dump.header;
  assert.equal((await shown(page, 'ProgramName'))[0], header.ProgramName);
  assert.equal((await shown(page, 'PartReference'))[0], header.PartReference);
  assert.equal((await shown(page, 'MaterialName'))[0], header.MaterialName);
  assert.equal((await shown(page, 'ConvPunchName'))[0], header.ConvPunchName);
  assert.equal((await shown(page, 'ConvDieName'))[0], header.ConvDieName);
  assert.equal((await shown(page, 'StepCount'))[0], String(header.StepCount));
  assert.match((await shown(page, 'Thickness'))[0], inch ? /\bin$/ : /\bmm$/);

  const panels = await page.$$('article.step');
  assert.equal(panels.length, header.StepCount - 1, 'one panel per bend step');
  const flagged = [];
  for (const [i, panel] of panels.entries()) {
    const step = dump.steps[i];
    for (const field of stepFields) {
      const text = (await shown(panel, field))[0];
      const expected = lengths.has(field) && inch ? step[field] / 25.4 : step[field];
      assert.ok(Math.abs(parseFloat(text) - expected) <= (inch ? 0.0006 : 0.006),
                `${path.basename(sheet)} step ${i + 1} ${field}: shows ${text}, the file holds ${step[field]}`);
    }
    assert.equal(parseFloat((await shown(panel, 'BendAngle'))[0]), step.BendAngle);
    assert.equal(parseFloat((await shown(panel, 'TonnageValue'))[0]), step.TonnageValue / 10);
    assert.equal((await shown(panel, 'AuxFunc'))[0], step.AuxFunc);
    assert.equal(await panel.$$eval('svg.sideview', (s) => s.length), 1, 'a side view per step');
    if (await panel.evaluate((p) => p.classList.contains('flagged'))) flagged.push(i + 1);
  }
  assert.deepEqual(flagged, expectFlagged, `${path.basename(sheet)}: highlighted steps`);
  assert.equal(await page.$$eval('#force-chart rect.bar', (b) => b.length), header.StepCount - 1);
  assert.equal(await page.$$eval('#force-chart rect.bar.over', (b) => b.length), expectFlagged.length);
  assert.equal(await page.evaluate(() => document.scripts.length), 0, 'no scripts');
  assert.deepEqual(requests, [], 'nothing fetched');
  await page.screenshot({ path: sheet.replace(/\.html$/, '.png'), fullPage: true });
  await page.close();
}

test('the millimetre example: values as in the file, the step at the smaller press\'s maximum highlighted', async () => {
  const job = path.join(source, 'examples/bracket-mm.json');
  const programs = generate(job, 'bracket');
  assert.equal(programs.length, 2);
  await checkSheet(programs[0], job, false, []);
  await checkSheet(programs[1], job, false, [2]);
});

test('the inch example: lengths in inches, labelled', async () => {
  const job = path.join(source, 'examples/panel-inch.json');
  for (const program of generate(job, 'panel')) await checkSheet(program, job, true, []);
});

test('run --sheet writes a sheet beside every program, with the warnings the generation gave', async () => {
  const folder = path.join(work, 'run-sheet');
  const out = run(['run', path.join(source, 'examples/bracket-mm.json'), '--ui', 'headless', '--output-folder',
                   folder, '--sheet']);
  const sheets = [...out.matchAll(/wrote (\S+\.html)/g)].map((m) => m[1]);
  assert.deepEqual(sheets.map((s) => path.basename(s)), ['bracket.S1P1.html', 'bracket.S2P2.html']);
  const { page } = await open(sheets[1]);
  const warnings = await page.$$eval('article.step', (panels) => panels.map((p) =>
    [...p.querySelectorAll('.warnings li')].map((li) => li.textContent)));
  assert.equal(warnings[0].length, 0);
  assert.ok(warnings[1].some((w) => /maximum/i.test(w) && !/reaches the machine/.test(w)),
            `the generation's own warning is on the panel: ${warnings[1]}`);
  await page.close();
});

test('without the job: nominal shapes, and the sheet says so', async () => {
  const [program] = generate(path.join(source, 'examples/bracket-mm.json'), 'nojob');
  const sheet = path.join(work, 'nojob.html');
  run(['sheet', program, '-o', sheet]);
  const { page } = await open(sheet);
  assert.match(await page.textContent('#source'), /nominal shapes/);
  assert.equal(await page.$$eval('#force-chart .limit', (l) => l.length), 0);
  await page.close();
});

test('hostile texts in the part name and the tool names are shown as text', async () => {
  const folder = path.join(work, 'hostile');
  fs.mkdirSync(folder, { recursive: true });
  const job = JSON.parse(fs.readFileSync(path.join(source, 'examples/bracket-mm.json'), 'utf8'));
  job.steps = job.steps.filter((step) => step.SetupIndex === 1);  // one program, on the first setup's tools
  job.paths.partFile = path.join(folder, '<b>x&"y.kvt');
  job.paths.tableFolder = path.join(source, 'examples/tables');
  job.paths.toolNameFile = path.join(folder, 'tools.txt');
  fs.writeFileSync(job.paths.toolNameFile, 'P88S-SEC <i>&" <i>&"\nD16-88 <s>\'\n');
  const jobPath = path.join(folder, 'job.json');
  fs.writeFileSync(jobPath, JSON.stringify(job));
  const [program] = generate(jobPath, 'hostile-out');
  const sheet = path.join(work, 'hostile.html');
  run(['sheet', program, '--job', jobPath, '-o', sheet]);
  const { page } = await open(sheet);
  assert.equal(await page.$$eval('b, i, s', (e) => e.length), 0, 'no element made from a text');
  assert.equal((await shown(page, 'PartReference'))[0], '<B>X&"Y');
  assert.equal((await shown(page, 'ConvPunchName'))[0], '<i>&"');
  assert.equal((await shown(page, 'ConvDieName'))[0], "<s>'");
  assert.equal(await page.$$eval('article.step', (p) => p.length), 4);
  await page.close();
});

test('a job that did not write the program, and a file that is no program, are refused with status 2', () => {
  const [program] = generate(path.join(source, 'examples/bracket-mm.json'), 'refused');
  const cases = [
    [['sheet', program, '--job', path.join(source, 'examples/panel-inch.json')], /no run of the job has the 4 steps/],
    [['sheet', path.join(source, 'examples/tools.txt')], /is not a program file/],
  ];
  // A program cut short is drawn as far as it goes, and said to be malformed.
  const cut = path.join(work, 'cut.PRG');
  fs.writeFileSync(cut, fs.readFileSync(program).subarray(0, 124 + 144 * 2 + 10));
  let malformed;
  try { run(['sheet', cut, '-o', path.join(work, 'cut.html')]); } catch (e) { malformed = e; }
  assert.equal(malformed?.status, 5);
  assert.match(fs.readFileSync(path.join(work, 'cut.html'), 'utf8'), /not well formed/);
  for (const [args, message] of cases) {
    let failure;
    try { run(args); } catch (e) { failure = e; }
    assert.ok(failure, `${args.join(' ')} succeeded`);
    assert.equal(failure.status, 2);
    assert.match(failure.stderr, message);
  }
});
