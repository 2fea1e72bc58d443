// Writes the reference fits the fit's core test compares with: review logs
// generated from a memory unlike the default one (with lapses, early and late
// reviews), each fitted and evaluated by the optimiser of the FSRS project
// (fsrs-rs, through its Node.js binding), the same-day parameters left as
// they are since the program schedules day by day.
//
// Run by hand, never by the tests:
//   npm install --prefix /tmp/fsrsref @open-spaced-repetition/binding@0.5.0
//   NODE_PATH=/tmp/fsrsref/node_modules node tools/fsrs-fits.mjs > tests/data/fsrs-fits.json
//
// Each question is a line "day:rating day:rating …" (days from the log's
// start); the items are its reviews after the first one, in the order of
// their day, then of their question.

import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
const require = createRequire(import.meta.url + '/../');
const where = { paths: (process.env.NODE_PATH || '').split(':') };
const binding = require(require.resolve('@open-spaced-repetition/binding', where));
const { computeParameters, FSRSBinding, FSRSBindingItem, FSRSBindingReview } = binding;
const main = require.resolve('@open-spaced-repetition/binding', where);
const version = JSON.parse(readFileSync(main.replace(/dist\/[^/]*$/, 'package.json'))).version;

let seed = 20261214;
function random() {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
}
const pick = (n) => Math.floor(random() * n);

// The generating memory: FSRS-6 on parameters of its own.
const truth = [0.4, 1.8, 4.5, 12, 6.0, 0.7, 2.5, 0.01, 1.6, 0.2, 1.1,
    1.8, 0.08, 0.35, 1.9, 0.5, 2.2, 0.5425, 0.0912, 0.0658, 0.25];
const recall = (t, s) => Math.pow(1 + (Math.pow(0.9, -1 / truth[20]) - 1) * t / s, -truth[20]);
function next(state, t, g) {
    const w = truth;
    if (!state) {
        return { s: w[g - 1], d: Math.min(10, Math.max(1, w[4] - Math.exp(w[5] * (g - 1)) + 1)) };
    }
    const { s, d } = state;
    const r = recall(t, s);
    let ns;
    if (g === 1) {
        ns = Math.min(w[11] * Math.pow(d, -w[12]) * (Math.pow(s + 1, w[13]) - 1) *
            Math.exp(w[14] * (1 - r)), s / Math.exp(w[17] * w[18]));
    } else {
        const bonus = g === 2 ? w[15] : g === 4 ? w[16] : 1;
        ns = s * (1 + Math.exp(w[8]) * (11 - d) * Math.pow(s, -w[9]) *
            (Math.exp(w[10] * (1 - r)) - 1) * bonus);
    }
    const target = w[4] - Math.exp(3 * w[5]) + 1;
    const nd = w[7] * target + (1 - w[7]) * (d - w[6] * (g - 3) * (10 - d) / 9);
    return { s: Math.min(36500, Math.max(0.001, ns)), d: Math.min(10, Math.max(1, nd)) };
}

function generate(reviews, span) {
    const questions = [];
    let count = 0;
    while (count < reviews) {
        let day = pick(span);
        let state = null;
        const line = [];
        while (day < span && count < reviews) {
            const t = line.length ? day - line[line.length - 1][0] : 0;
            let g;
            if (!state) g = [1, 2, 3, 3, 3, 3, 4][pick(7)];
            else if (random() > recall(t, state.s)) g = 1;
            else g = [2, 3, 3, 3, 3, 3, 4][pick(7)];
            state = next(state, t, g);
            line.push([day, g]);
            ++count;
            // Early, on time, late, or very late.
            const due = Math.max(1, Math.round(state.s * (1 + pick(3) / 10)));
            const shape = pick(6);
            day += shape === 0 ? 1 + pick(due) : shape < 4 ? due : shape === 4 ? due + 1 + pick(2 * due + 3) : 1 + pick(300);
        }
        questions.push(line);
    }
    return questions;
}

function itemsOf(questions) {
    const items = [];
    questions.forEach((line, q) => line.forEach(([day], k) => {
        if (k > 0) items.push({ day, q, k });
    }));
    items.sort((a, b) => a.day - b.day || a.q - b.q || a.k - b.k);
    return items.map(({ q, k }) => new FSRSBindingItem(questions[q].slice(0, k + 1).map(
        ([day, g], i) => new FSRSBindingReview(g, i === 0 ? 0 : day - questions[q][i - 1][0]))));
}

const logs = [];
for (const [reviews, span] of [[400, 120], [3000, 240], [20000, 400], [100000, 540]]) {
    const questions = generate(reviews, span);
    const items = itemsOf(questions);
    const options = { enableShortTerm: false };
    const fitted = await computeParameters(items, options);
    const firstDays = items.filter((item) => item.longTermReviewCnt() === 1);
    const pretrained = await computeParameters(firstDays, options);
    logs.push({
        reviews,
        questions: questions.map((line) => line.map(([d, g]) => `${d}:${g}`).join(' ')),
        defaults: new FSRSBinding().evaluate(items),
        fitted,
        fittedEvaluation: new FSRSBinding(fitted).evaluate(items),
        pretrained: pretrained.slice(0, 4),
    });
    process.stderr.write(`${reviews} reviews, ${items.length} items\n`);
}
process.stdout.write(JSON.stringify({ generator: `@open-spaced-repetition/binding ${version}`, logs })
    .replace(/"questions":\[/g, '"questions":[\n').replace(/","/g, '",\n"') + '\n');
